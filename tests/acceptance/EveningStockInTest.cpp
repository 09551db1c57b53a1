/*
 * Drives the stock-in window through its own widgets against the test server, then checks the
 * stored rows and the captured print. The print output and the window's handler are both
 * registered before the menu command runs, because that command opens the window and the handler
 * does the typing and saving. The handler leaves the voucher number in a local that the later
 * queries use as their key. Stock is checked as a rise over figures read beforehand.
 */
#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "Stock/GoodsRowsPanel.h"
#include "Stock/StockInDetailEditFrm.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningStockInSteps {

class EveningStockIn : public EveningDesk
{
protected:
    QVariant moneyValue(Currency c) { return server->server().store().driver().moneyValue(c); }
    void exec(const QString& sql, const QVariantList& binds)
    {
        server->server().store().exec(sql, binds);
    }
};

} // namespace EveningStockInSteps

using EveningStockInSteps::EveningStockIn;

// The storekeeper opens "入库单" from its menu row, enters 2 boxes of twelve of one item and
// 5 bottles of another with "直接打印" ticked and saves: both lines carry the voucher number
// and its document number, the month's stock rows of the depot rise by 24 and 5, the voucher
// goes to the printer with its money in capitals, and the next voucher starts.
TEST_F(EveningStockIn, AStorekeeperEntersAndPrintsAStockIn)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // Only goods whose type has F_ISSTORAGE = 1 qualify, and the ordering fixes which one is
    // items[0] and which items[1].
    const QStringList items =
        column(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
               u"WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
    // Stops the test here, since both items are indexed below.
    ASSERT_GE(items.size(), 2);
    // Rate 12 at price 60: two of this unit make 2 × 12 = 24 in stock and 2 × 60 = 120 in money.
    exec(
        u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES (701, ?, ?, ?)"_s,
        {items[0], moneyValue(Currency(12)), moneyValue(Currency(60))});
    exec(
        u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES (703, ?, ?, ?)"_s,
        {items[1], moneyValue(Currency(1)), moneyValue(Currency(8))});
    const QString month = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
    // Read before the window opens, so the final checks hold whatever the month's row already
    // contains.
    const Currency in0 = money(u"SELECT F_IN FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = "
                               u"'01' AND F_MONTH = ?"_s,
                               {items[0], month});
    const Currency in1 = money(u"SELECT F_IN FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = "
                               u"'01' AND F_MONTH = ?"_s,
                               {items[1], month});
    QStringList printed;
    // Starts as true so that the check for false at the end also fails if nothing was ever
    // printed.
    bool preview = true;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        preview = aJob.preview;
        printed << reportLines(aReport);
        return true;
    });
    // Declared after the locals the output captures by reference, so it is destroyed first and the
    // output is gone before they are, even when an ASSERT returns early.
    const auto outputGone = qScopeGuard([] { TReportOutput::SetOutput({}); });

    QString sn;
    // An ASSERT in this lambda leaves only the lambda; the test body still goes on to its own
    // checks.
    answer({u"StockInDetailEdiTForm"_s, u"99-StockInDetailEdiTForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TStockInDetailEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"入库单"_s);
                EXPECT_EQ(QApplication::focusWidget(), w->edtID);
                // Kept before the save, which puts the next voucher's number in this box.
                sn = w->edtSn->text();
                QTest::keyClicks(w->edtID, u"RK-8"_s);
                // Cells are addressed by the line's F_AUTOID; the first line is already there,
                // while the second needs the append button.
                const int first = w->cdsStockInDetail.FieldByName(u"F_AUTOID")->AsInteger();
                w->CommitCell(first, u"F_GOODUNITAUTOID"_s, u"701"_s);
                w->CommitCell(first, u"F_UNITAMOUNT"_s, u"2"_s);
                QTest::mouseClick(w->lines->btnAppend, Qt::LeftButton);
                const int second = w->lines->CurrentKey();
                w->CommitCell(second, u"F_GOODUNITAUTOID"_s, u"703"_s);
                w->CommitCell(second, u"F_UNITAMOUNT"_s, u"5"_s);
                w->cbIsPrint->setChecked(true);
                shot(*w, u"99-StockInDetailEdiTForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                EXPECT_NE(w->edtSn->text(), sn) << "the next voucher takes a new number";
                w->cbIsPrint->setChecked(false);
                QTest::mouseClick(w->bbtnClose, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiStockInClick"_s, u"入库单"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT COUNT(*) || '|' || MIN(F_ID) || '|' || MAX(F_ID) FROM "
                   u"T_STOCKINDETAIL WHERE F_SNID = ?"_s,
                   {sn}),
              u"2|RK-8|RK-8"_s)
        << boxes.lastText().toStdString();
    // Amounts are stored in single pieces, not in the units typed: 2 × 12 + 5 × 1 = 29.
    EXPECT_EQ(money(u"SELECT SUM(F_AMOUNT) FROM T_STOCKINDETAIL WHERE F_SNID = ?"_s, {sn}),
              Currency(29));
    EXPECT_EQ(money(u"SELECT F_IN FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01' AND "
                    u"F_MONTH = ?"_s,
                    {items[0], month}),
              in0 + Currency(24));
    EXPECT_EQ(money(u"SELECT F_IN FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01' AND "
                    u"F_MONTH = ?"_s,
                    {items[1], month}),
              in1 + Currency(5));
    EXPECT_FALSE(preview) << "直接打印 prints without the preview";
    // 2 × 60 + 5 × 8 = 160.
    EXPECT_TRUE(printed.join(u'\n').contains(u"金额大写: 壹佰陆拾圆整"_s))
        << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed.join(u'\n').contains(u"入库单"_s));
}
