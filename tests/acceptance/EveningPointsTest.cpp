/*
 * Takes one member through exchanging points, undoing the exchange, buying a time card and using
 * it, with the balances read from the database after each step. The windows are created by name
 * through the form registry, except the exchange editor, which the records window opens itself and
 * which is therefore scripted with answer(). Report output is captured for the whole test, so the
 * slip ends up in two local lists. The steps build on each other: the item chosen in the purchase
 * is the key for both later time card checks.
 */
#include "EveningDesk.h"

#include "FormRegistry.h"
#include "Members/IntegralChangeBrowseFrm.h"
#include "Members/IntegralChangeEdiTFrm.h"
#include "Members/MemberCostEdiTFrm.h"
#include "Members/SupplementAmountEdiTFrm.h"

#include "IniFile.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningPointsSteps {

class EveningPoints : public EveningDesk
{
protected:
    // Lets the store's driver turn an amount into the value to bind, so the rows written here hold
    // money in the form the driver uses.
    QVariant moneyValue(Currency c) { return server->server().store().driver().moneyValue(c); }
};

} // namespace EveningPointsSteps

using EveningPointsSteps::EveningPoints;

// A member trades 520 of his 600 points for stored value in "积分兑换" at 10 points a yuan
// (5 yuan a consumption point, whole points): his card gains 52 with one log row "兑换充值"
// and he loses 530 points; the manager deletes the exchange from the records and all of it
// comes back. He then buys a time card of 10 uses in "次卡购买" and uses 3 in "次卡消费".
TEST_F(EveningPoints, PointsBecomeStoredValueAndATimeCardIsBoughtAndUsed)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000001"_s;
    // Clearing the table first leaves the row inserted next as the only exchange rule, whatever
    // the test data brought along.
    exec(u"DELETE FROM T_INTEGRALPROJECT"_s);
    exec(u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTEGRALMONEY, F_INTEGRALSUPPLEMENTMONEY, "
         u"F_INTRODUCERBONUSRATE, F_INTRODUCERFIRSTBONUSRATE, F_INTEGRALMOD, F_INTEGRALTYPE, "
         u"F_INTEGRALTOMONEY) VALUES (1, ?, ?, ?, ?, 1, 0, ?)"_s,
         {moneyValue(Currency(5)), moneyValue(Currency(10)), moneyValue(Currency()),
          moneyValue(Currency()), moneyValue(Currency(10))});
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
         {moneyValue(Currency(100)), moneyValue(Currency(600)), member});

    // The slip goes where the station's checkout receipts go.
    TIniFile(station + u"System.ini"_s).WriteString(u"Printer"_s, u"CheckOut"_s, u"小票机"_s);
    QStringList slipPrinters;
    QStringList slip;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        // The lines are read from a prepared report, and a report may arrive here unprepared.
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        slipPrinters << aJob.printerName;
        slip << reportLines(aReport);
        return true;
    });
    // The handler refers to the local lists above, so it has to be removed on every way out,
    // including a failed ASSERT.
    const auto outputGone = qScopeGuard([] { TReportOutput::SetOutput({}); });

    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TIntegralChangeBrowseForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TIntegralChangeBrowseForm"_s, nullptr));
    auto* records = qobject_cast<TIntegralChangeBrowseForm*>(opened.get());
    ASSERT_NE(records, nullptr);
    records->resize(1366, 768);
    records->show();
    answer({u"IntegralChangeEdiTForm"_s, u"70-IntegralChangeEdiTForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TIntegralChangeEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                QTest::keyClicks(w->dbeClientID, member);
                w->dbeIntegral->setFocus();
                // The leave handler is called directly, so its work does not depend on a focus
                // event being delivered.
                w->dbeClientIDExit();
                w->cbChangeMode->setCurrentText(u"兑换充值"_s);
                // Setting the text from code opens no popup, so the handler for its closing has to
                // be called by hand.
                w->cbChangeModeCloseUp();
                QTest::keyClicks(w->dbeIntegral, u"520"_s);
                w->chkPrint->setChecked(true);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                w->close();
            }});
    QTest::mouseClick(records->bbtnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    // 520 points at 10 a yuan are 52 yuan, and 100 + 52 = 152. At 5 yuan a point those 52 yuan
    // would be 10.4 points, cut to 10, so the points go from 600 to 600 - 520 - 10 = 70.
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(152));
    EXPECT_EQ(money(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {member}), Currency(70));
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ? AND F_ACTION = "
                   u"'兑换充值'"_s,
                   {member}),
              u"1"_s);
    // The slip is waited for because it may be printed after the save has returned.
    EXPECT_TRUE(waitFor([&] { return !slipPrinters.isEmpty(); }));
    EXPECT_EQ(slipPrinters, QStringList{u"小票机"_s});
    for (const QString& line : {u"卡号: A0000001"_s, u"剩余积分: 70"_s})
        EXPECT_TRUE(slip.contains(line)) << line.toStdString() << "\n"
                                         << slip.join(u'\n').toStdString();
    ASSERT_EQ(records->cdsVIntegralChange.RecordCount(), 1);
    // The delete asks first, so the Yes has to be waiting before the click.
    boxes.answerNext(IDYES);
    QTest::mouseClick(records->bbtnDelete, Qt::LeftButton);
    EXPECT_EQ(records->cdsVIntegralChange.RecordCount(), 0) << boxes.lastText().toStdString();
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              Currency(100));
    EXPECT_EQ(money(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {member}), Currency(600));
    // This destroys the window; records points into it and must not be used from here on.
    opened.reset();

    std::unique_ptr<QWidget> buy(TFormRegistry::Create(u"TSupplementAmountEdiTForm"_s, nullptr));
    auto* purchase = qobject_cast<TSupplementAmountEdiTForm*>(buy.get());
    ASSERT_NE(purchase, nullptr);
    purchase->resize(1366, 768);
    purchase->show();
    QTest::keyClicks(purchase->dbeMemberID, member);
    purchase->dbeAmount->setFocus();
    // Selecting the old text makes the typed number replace it instead of being added to it.
    purchase->dbeAmount->selectAll();
    QTest::keyClicks(purchase->dbeAmount, u"10"_s);
    shot(*purchase, u"71-SupplementAmountEdiTForm"_s);
    QTest::mouseClick(purchase->bbtnSave, Qt::LeftButton);
    // Read before buy.reset(), which destroys the combo. The test picks no item itself, so it
    // keeps whichever one the window had selected.
    const QString goods = purchase->dblcGoods->currentData().toString();
    buy.reset();
    EXPECT_EQ(money(u"SELECT SUM(F_AMOUNT) FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ? AND "
                    u"F_GOODSID = ?"_s,
                    {member, goods}),
              Currency(10))
        << boxes.lastText().toStdString();

    std::unique_ptr<QWidget> useIt(TFormRegistry::Create(u"TMemberCostEdiTForm"_s, nullptr));
    auto* use = qobject_cast<TMemberCostEdiTForm*>(useIt.get());
    ASSERT_NE(use, nullptr);
    use->resize(1366, 768);
    use->show();
    QTest::keyClicks(use->dbeMemberID, member);
    use->dbeAmount->setFocus();
    use->dbeMemberIDExit();
    // Chosen by position, after the member is known. The sum for the purchased item below proves
    // that position 0 was the count just bought.
    use->PickCount(0);
    shot(*use, u"72-MemberCostEdiTForm"_s);
    use->dbeAmount->selectAll();
    QTest::keyClicks(use->dbeAmount, u"3"_s);
    QTest::mouseClick(use->bbtnSave, Qt::LeftButton);
    useIt.reset();
    // 10 - 3 = 7. Summing the rows gives the remainder whether the use lowers the purchase row or
    // adds a negative one.
    EXPECT_EQ(money(u"SELECT SUM(F_AMOUNT) FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ? AND "
                    u"F_GOODSID = ?"_s,
                    {member, goods}),
              Currency(7))
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MEMBERCOST WHERE F_MEMBERID = ?"_s, {member}), u"1"_s);
}
