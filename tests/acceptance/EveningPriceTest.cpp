#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "MainCommandDispatcher.h"
#include "Stock/ClientPriceFrm.h"

#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningPriceSteps {

class EveningPrice : public EveningDesk
{
protected:
    void TearDown() override
    {
        TMainCommandDispatcher::SetModalRunner({});
        EveningDesk::TearDown();
    }
};

} // namespace EveningPriceSteps

using EveningPriceSteps::EveningPrice;

// The manager of the second shop opens "会员价管理" from the item button's menu and prices the
// foot massage for the card type of the shop's credit member A0000022 at 70; closing the
// window reloads the desk's lists. The cashier then opens a bill with a foot massage on the
// classic cashier and the member signs for it: the line is charged at 70.
TEST_F(EveningPrice, AMemberPriceKeptByTheManagerPricesTheMembersLine)
{
    writeStation(u"002"_s, -1);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000022"_s;
    const QString card = text(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    const QString cardName = text(u"SELECT F_NAME FROM T_CARDTYPE WHERE F_ID = ?"_s, {card});
    ASSERT_FALSE(cardName.isEmpty());
    const QString goodsName = text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '0001'"_s);

    bool shown = false;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* w = qobject_cast<TClientPriceForm*>(&aWindow);
        EXPECT_NE(w, nullptr) << aWindow.metaObject()->className();
        if (!w)
            return 0;
        shown = true;
        w->resize(1366, 768);
        w->show();
        EXPECT_EQ(w->windowTitle(), u"会员时段价管理"_s);
        EXPECT_EQ(w->cxcbShop->currentText(), u"002"_s);
        QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
        w->cxlcbGoods->setCurrentIndex(w->cxlcbGoods->findText(goodsName));
        w->cxlcbCardType->setCurrentIndex(w->cxlcbCardType->findText(cardName));
        w->edtPrice->setFocus();
        QTest::keyClicks(w->edtPrice, u"70"_s);
        QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
        shot(*w, u"98-ClientPriceForm"_s);
        EXPECT_EQ(w->Logic().cdsVClientPrice.RecordCount(), 1) << boxes.lastText().toStdString();
        QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
        return 0;
    });
    TMainCommandDispatcher dispatcher(nullptr);
    dispatcher.Run(u"pmmiClientPriceClick"_s, u"会员价管理"_s);
    ASSERT_TRUE(shown) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_SHOPID || '|' || F_CARDTYPEID || '|' || COALESCE("
                   u"CAST(F_TIMEQUANTUMAUTOID AS TEXT), '') FROM T_CLIENTPRICE WHERE F_GOODSID = "
                   u"'0001'"_s),
              u"002|"_s + card + u"|"_s);
    EXPECT_EQ(money(u"SELECT F_VIPPRICE FROM T_CLIENTPRICE WHERE F_GOODSID = '0001'"_s),
              Currency(70));

    // The cashier's bill of a free room with the foot massage, signed for by the member.
    const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '002' AND F_STATE = "
                              u"'空闲' ORDER BY F_SHOWID"_s);
    const QString worker =
        text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '002' AND F_HEADSHIPID = '01' "
             u"ORDER BY F_ID"_s);
    const QString tag = text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '002' AND F_STATE "
                             u"= '空闲' ORDER BY F_SHOWID"_s);
    ASSERT_FALSE(room.isEmpty());
    ASSERT_FALSE(tag.isEmpty());
    QPointer<TCashForm> cash = new TCashForm();
    const auto closeCashier = qScopeGuard([&cash] { delete cash.data(); });
    cash->resize(1366, 768);
    cash->show();
    cash->OpenReceive(QString());
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(room);
    CdsDSSM->cdsReceive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(tag);
    CdsDSSM->cdsReceive->Post();
    cash->AppendConsume(u"0001"_s, true, worker, u"01"_s, false, false, false, {});
    shot(*cash, u"98c-CashForm-member-price"_s);
    answer({u"ReadCardForm"_s, u"98b-ReadCardForm-member"_s, [member](QWidget& d) {
                auto* id = d.findChild<QLineEdit*>(u"edtID"_s);
                id->setFocus();
                QTest::keyClicks(id, member);
                QTest::keyClick(id, Qt::Key_Return);
                QTest::mouseClick(d.findChild<QPushButton*>(u"bbtnOK"_s), Qt::LeftButton);
            }});
    QPushButton* credit = cash->Button(u"bbtnCredit"_s);
    ASSERT_TRUE(credit && credit->isEnabled());
    QTest::mouseClick(credit, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    const QString checkout =
        text(u"SELECT F_ID FROM T_CHECKOUT WHERE F_CLIENTID = ? AND F_SHOPID = '002'"_s, {member});
    ASSERT_FALSE(checkout.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(u"SELECT c.F_PRICE FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = "
                    u"c.F_RECEIVEID WHERE r.F_CHECKOUTID = ? AND c.F_GOODSID = '0001'"_s,
                    {checkout}),
              Currency(70));
}
