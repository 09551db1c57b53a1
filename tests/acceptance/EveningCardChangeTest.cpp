#include "EveningDesk.h"

#include "FormRegistry.h"
#include "Members/CardChangeEdiTFrm.h"
#include "Members/CardChangeFrm.h"
#include "MessageBox.h"
#include "report/Report.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningCardChangeSteps {

class EveningCardChange : public EveningDesk
{
protected:
    // The change window as "换卡(&C)" or "转卡(&M)" opens it: both cards typed and left, the
    // amount typed when given, "保存(&S)" clicked and its question answered yes.
    DeskAnswer change(const QString& aShot, const QString& aOld, const QString& aNew,
                      const QString& aMoney)
    {
        return {u"CardChangeEdiTForm"_s, aShot, [=, this](QWidget& aWindow) {
                    auto* w = qobject_cast<TCardChangeEdiTForm*>(&aWindow);
                    ASSERT_NE(w, nullptr);
                    QTest::keyClicks(w->dbeClientId, aOld);
                    w->dbeNewClientId->setFocus();
                    w->dbeClientIdExit();
                    QTest::keyClicks(w->dbeNewClientId, aNew);
                    w->dbeMoney->setFocus();
                    w->dbeNewClientIdExit();
                    if (!aMoney.isEmpty()) {
                        w->dbeMoney->selectAll();
                        QTest::keyClicks(w->dbeMoney, aMoney);
                    }
                    boxes.answerNext(IDYES);
                    QTest::mouseClick(w->btnSave, Qt::LeftButton);
                }};
    }
};

} // namespace EveningCardChangeSteps

using EveningCardChangeSteps::EveningCardChange;

// The manager replaces a member's lost card in "换卡/转卡": the new card holds the whole
// balance and the points, the old one is stopped with its reason, and both balance-log rows
// carry the change number. Then 100 of another member's card goes to a second card with its
// points: the sum of both balances stays, the new card's rebate is weighed by the money.
TEST_F(EveningCardChange, ACardIsReplacedAndMoneyIsTransferred)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString lost = u"A0000006"_s, from = u"A0000007"_s, to = u"A0000008"_s;
    const auto m = [this](int v) {
        return server->server().store().driver().moneyValue(Currency(v));
    };
    for (const QString& id : {lost, from, to})
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_REBATE = ?, "
             u"F_CREDITMONEY = 0, F_ARREARAGEMONEY = 0, F_STATE = '正常', F_SHOPID = '001', "
             u"F_CARDTYPEID = NULL, F_PASSWORD = NULL WHERE F_ID = ?"_s,
             {m(300), m(12), m(id == to ? 90 : 80), id});
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TCardChangeForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TCardChangeForm"_s, nullptr));
    auto* list = qobject_cast<TCardChangeForm*>(opened.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    QTest::qWait(20);

    answer(change(u"80-CardChangeEdiTForm-replace"_s, lost, u"N80001"_s, QString()));
    QTest::mouseClick(list->btnReplace, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'N80001'"_s), Currency(300));
    EXPECT_EQ(money(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = 'N80001'"_s), Currency(12));
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {lost}), Currency());
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {lost}), u"停用"_s);
    EXPECT_EQ(text(u"SELECT F_CONTENT FROM T_CLIENTSTATECHANGELOG WHERE F_CLIENTID = ?"_s, {lost}),
              u"由于[换卡]停卡"_s);
    const QString number =
        text(u"SELECT F_AUTOID FROM T_CARDCHANGELOG WHERE F_NEWCLIENTID = 'N80001'"_s);
    EXPECT_EQ(
        column(u"SELECT F_ACTION FROM T_MONEYLOG WHERE F_KEYID = ? ORDER BY F_ACTION"_s, {number}),
        (QStringList{u"换卡转入"_s, u"换卡转出"_s}));

    answer(change(u"81-CardChangeEdiTForm-transfer"_s, from, to, u"100"_s));
    QTest::mouseClick(list->btnTransfer, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {from}),
              Currency(200));
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {to}), Currency(400));
    EXPECT_EQ(money(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {to}), Currency(24));
    EXPECT_EQ(money(u"SELECT F_REBATE FROM T_CLIENT WHERE F_ID = ?"_s, {to}),
              Currency::fromString(u"87.5"));
    EXPECT_EQ(list->List().RecordCount(), 2);
    shot(*list, u"82-CardChangeForm"_s);

    // "单据补打" on the transfer: its receipt alone, in the transfer's words.
    QStringList receipt;
    const auto printer = TCardChangeEdiTForm::BillPrinter();
    TCardChangeEdiTForm::BillPrinter() = [&receipt](TReport& aReport, bool) {
        receipt = reportLines(aReport);
    };
    ASSERT_TRUE(list->List().Locate(u"F_TYPE"_s, OleVariant(u"转卡"_s)));
    list->pmmiReprintBillClick();
    TCardChangeEdiTForm::BillPrinter() = printer;
    EXPECT_EQ(receipt.value(0), u"转卡票据"_s) << receipt.join(u'\n').toStdString();
    EXPECT_TRUE(receipt.contains(u"转出卡号: "_s + from)) << receipt.join(u'\n').toStdString();
    EXPECT_TRUE(receipt.contains(u"转入卡号: "_s + to)) << receipt.join(u'\n').toStdString();
    EXPECT_FALSE(receipt.join(u' ').contains(u"N80001"_s)) << "the replacement is not printed";
}
