#include "EveningDesk.h"

#include "AppInfo.h"
#include "MainCommandDispatcher.h"
#include "Stock/AttemperEditFrm.h"
#include "Stock/MonthlyFinancialStatementFrm.h"
#include "Stock/StockInDetailEditFrm.h"
#include "Stock/StorageBrowseFrm.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningMonthEndSteps {

class EveningMonthEnd : public EveningDesk
{
protected:
    QVariant moneyValue(Currency c) { return server->server().store().driver().moneyValue(c); }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        server->server().store().exec(sql, binds);
    }
    // The stock of the item in a depot of 001 in a month, as the stock query lists it.
    static Currency listed(TStorageBrowseForm& w, const QString& aGoods, const QString& aDepot,
                           const QString& aField)
    {
        for (w.rows.First(); !w.rows.Eof(); w.rows.Next())
            if (w.rows.FieldByName(u"F_GOODSID")->AsString().trimmed() == aGoods &&
                w.rows.FieldByName(u"F_DEPOTID")->AsString().trimmed() == aDepot &&
                w.rows.FieldByName(u"F_SHOPID")->AsString().trimmed() == u"001"_s)
                return w.rows.FieldByName(aField)->AsCurrency();
        return Currency::fromString(u"-999");
    }
};

} // namespace EveningMonthEndSteps

using EveningMonthEndSteps::EveningMonthEnd;

// The storekeeper's month-end: a stock-in of 5 into 001/01, a transfer of 2 from 01 to the
// back depot, the stock query of the month, then "月结" of shop 001 into the next month. The
// server closes the month (T_MONTHFINANCIAL, T_MONTH) and opens the next month's stock rows
// from its own figures, which the stock query of the new month shows as their opening.
TEST_F(EveningMonthEnd, AStorekeeperClosesTheMonthAndTheStockIsCarried)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString goods =
        text(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
             u"WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
    exec(
        u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES (701, ?, ?, ?)"_s,
        {goods, moneyValue(Currency(1)), moneyValue(Currency(8))});
    exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) VALUES "
         u"('03', '后仓', 2, 1, '001')"_s);
    const QString month = gCurMonth;
    const auto stock = [&](const QString& depot, const QString& in) {
        return money(u"SELECT F_INITIAL + F_IN - F_OUT + F_ADJUST + F_ATTEMPER FROM T_STORAGE "
                     u"WHERE F_GOODSID = ? AND F_SHOPID = '001' AND F_DEPOTID = ? AND F_MONTH = "
                     u"?"_s,
                     {goods, depot, in});
    };
    const Currency before = stock(u"01"_s, month);
    QWidget desk;
    TMainCommandDispatcher menu{&desk};

    answer(
        {u"StockInDetailEdiTForm"_s, u"MonthEnd-1-StockInDetailEdiTForm"_s, [&](QWidget& aWindow) {
             auto* w = qobject_cast<TStockInDetailEdiTForm*>(&aWindow);
             ASSERT_NE(w, nullptr);
             const int line = w->cdsStockInDetail.FieldByName(u"F_AUTOID")->AsInteger();
             w->CommitCell(line, u"F_GOODUNITAUTOID"_s, u"701"_s);
             w->CommitCell(line, u"F_UNITAMOUNT"_s, u"5"_s);
             QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
             QTest::mouseClick(w->bbtnClose, Qt::LeftButton);
         }});
    menu.Run(u"mmiStockInClick"_s, u"入库单"_s);
    ASSERT_TRUE(answered());
    EXPECT_EQ(stock(u"01"_s, month), before + Currency(5)) << boxes.lastText().toStdString();

    answer({u"AttemperEdiTForm"_s, u"MonthEnd-2-AttemperEdiTForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TAttemperEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"调拨单编辑"_s);
                const int line = w->cdsAttemper.FieldByName(u"F_AUTOID")->AsInteger();
                w->CommitCell(line, u"F_GOODUNITAUTOID"_s, u"701"_s);
                w->CommitCell(line, u"F_UNITAMOUNT"_s, u"2"_s);
                w->cxlcbDepotTo->setCurrentIndex(w->cxlcbDepotTo->findData(u"03"_s));
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnClose, Qt::LeftButton);
            }});
    menu.Run(u"mmiAttemperEditClick"_s, u"调拨单"_s);
    ASSERT_TRUE(answered());
    EXPECT_EQ(stock(u"01"_s, month), before + Currency(3)) << boxes.lastText().toStdString();
    EXPECT_EQ(stock(u"03"_s, month), Currency(2));

    answer({u"StorageBrowseForm"_s, u"MonthEnd-3-StorageBrowseForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TStorageBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->cxlcbDepot->setCurrentIndex(0);
                QTest::mouseClick(w->bbtnRefresh, Qt::LeftButton);
                EXPECT_EQ(listed(*w, goods, u"01"_s, u"F_AMOUNT"_s), before + Currency(3));
                EXPECT_EQ(listed(*w, goods, u"03"_s, u"F_ATTEMPER"_s), Currency(2));
                QTest::mouseClick(w->bbtnClose, Qt::LeftButton);
            }});
    menu.Run(u"mmiStorageClick"_s, u"库存查询"_s);
    ASSERT_TRUE(answered());

    QString digits = month;
    digits.remove(u'-');
    const QString next =
        QDate::fromString(digits + u"01"_s, u"yyyyMMdd"_s).addMonths(1).toString(u"yyyyMM"_s);
    answer({u"MonthlyFinancialStatemenTForm"_s, u"MonthEnd-4-MonthlyFinancialStatemenTForm"_s,
            [&](QWidget& aWindow) {
                auto* w = qobject_cast<TMonthlyFinancialStatemenTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->edtCurMonth->text(), month);
                QTest::keyClicks(w->edtNextMonth, next);
                boxes.answerNext(IDYES);
                QTest::mouseClick(w->bbtnMonthlyFinancialStatement, Qt::LeftButton);
                EXPECT_FALSE(w->bbtnMonthlyFinancialStatement->isEnabled());
                EXPECT_TRUE(waitFor([&] { return !w->Running(); }, 30000));
                EXPECT_EQ(w->LastMessage,
                          u"恭喜，月结成功，为了保证数据的正确性，请退出本系统重新登陆！"_s);
            }});
    menu.Run(u"mmiMFSClick"_s, u"月结"_s);
    ASSERT_TRUE(answered());
    const QString carried = gCurMonth;
    EXPECT_NE(carried, month);
    EXPECT_EQ(
        text(u"SELECT F_ISCURMONTH || '|' || F_LASTMONTH FROM T_MONTHFINANCIAL WHERE F_ID = ?"_s,
             {QString(carried + u"001"_s)}),
        u"1|"_s + month);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MONTH WHERE F_NAME = ?"_s, {carried}), u"1"_s);
    EXPECT_EQ(money(u"SELECT F_INITIAL FROM T_STORAGE WHERE F_GOODSID = ? AND F_SHOPID = '001' "
                    u"AND F_DEPOTID = '01' AND F_MONTH = ?"_s,
                    {goods, carried}),
              before + Currency(3));

    answer({u"StorageBrowseForm"_s, u"MonthEnd-5-StorageBrowseForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TStorageBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->cxlcbDepot->setCurrentIndex(0);
                QTest::mouseClick(w->bbtnRefresh, Qt::LeftButton);
                EXPECT_EQ(listed(*w, goods, u"01"_s, u"F_INITIAL"_s), before + Currency(3));
                EXPECT_EQ(listed(*w, goods, u"03"_s, u"F_INITIAL"_s), Currency(2));
                EXPECT_EQ(listed(*w, goods, u"03"_s, u"F_ATTEMPER"_s), Currency());
                QTest::mouseClick(w->bbtnClose, Qt::LeftButton);
            }});
    menu.Run(u"mmiStorageClick"_s, u"库存查询"_s);
    EXPECT_TRUE(answered());
}
