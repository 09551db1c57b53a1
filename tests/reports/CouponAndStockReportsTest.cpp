/*
 * Seeds a demo shop, opens the coupon checkout window and the month-to-month stock comparison on
 * it, and checks what they list, total, filter, open and print. Both windows already hold their
 * rows when the constructor returns, so a test writes its data and rights first and constructs the
 * form afterwards. Messages land in the boxes and errors recorders, and shown() joins them as
 * failure detail, so a failed read explains itself. Prints pass through a hook set in SetUp that
 * appends a text dump of the report to printed. The rules for rounding, refusals and default
 * depots are also called directly, without a window.
 */
#include "CheckoutTicketDetailFrm.h"
#include "CheckoutTicketDetailLogic.h"
#include "StorageMonthAnalysisFrm.h"
#include "StorageMonthAnalysisLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "MsgFrm.h"
#include "ReportDateEdit.h"
#include "ReportsGateway.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace coupon_stock_reports_test {

// The demo shop with the shipped report templates in the station's "Report" folder and the
// prints of the windows recorded.
class CouponAndStockReportsTest : public DemoShopWindowTest
{
protected:
    // The base setup comes first because the folder and the store used below belong to it.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The list is in SQL form, each shop quoted and separated by commas, and has to be set
        // before a window is constructed.
        gShopList = u"'001','002'"_s;
        const QDir shipped(QStringLiteral(KIV_RECEIVE_REPORT_DIR));
        // QFile::copy does not create folders, so the target has to exist before the loop.
        QDir().mkpath(dir.path() + u"/Report"_s);
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), dir.path() + u"/Report/"_s + name);
        // Takes the place of the real output. PrepareReport must run before Prepared() is read,
        // and the lambda holds this, so it must not outlive the fixture.
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob&) {
            aReport.PrepareReport();
            printed << aReport.Prepared().dump();
            return true;
        });
    }
    void TearDown() override
    {
        // Removes the hook that points at this fixture before the base is taken down.
        TReportOutput::SetOutput({});
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Lets the store's driver choose the form of a money value, so the same test data can be bound
    // whatever driver is in use.
    QVariant money(const QString& aText)
    {
        return store().driver().moneyValue(Currency::fromString(aText));
    }
    // A coupon of the demo's type "01" used on a checkout of shop 001 an hour ago, for the
    // consumption line aConsume (none: the whole bill).
    void usedCoupon(const QString& aID, const QString& aCheckOut, bool aGroupBuy,
                    const QString& aConsume = QString())
    {
        const QVariant at =
            storeValue(store().driver(),
                       OleVariant(TDateTime::fromDateTime(Clock::currentDateTime().addSecs(-60))),
                       CatalogueFieldType::DateTime);
        // The nine bound values fill the question marks in order, between the fixed texts. ID T09
        // gets the serial SNT09, which the print check relies on. Face value is 50 for each
        // coupon; a group-buy one was bought for 39.9, the others carry 0. Without aConsume a null
        // is bound, not an empty text.
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, "
                     u"F_SENDUSER, F_SENDSHOPID, F_CHECKOUTID, F_CHECKOUTSHOPID, F_CHECKOUTTIME, "
                     u"F_CHECKOUTUSER, F_IsECoupon, F_BUYERPAYMONEY, F_ConsumeID) VALUES (?, ?, ?, "
                     u"?, 1, '01', 'admin', '001', ?, '001', ?, 'cashier', ?, ?, ?)"_s,
                     {aID, QString(u"SN"_s + aID), money(u"50"_s), money(u"50"_s), aCheckOut, at,
                      aGroupBuy ? 1 : 0, money(aGroupBuy ? u"39.9"_s : u"0"_s),
                      aConsume.isEmpty() ? QVariant() : QVariant(aConsume)});
    }
    // Message boxes come first, then the error form's messages; an empty list means that nothing
    // was reported.
    QStringList shown() const
    {
        QStringList out;
        for (const auto& s : boxes.shown())
            out << s.text;
        for (const auto& s : errors.shown())
            out << s.msg;
        return out;
    }
    RecordingMsgForm errors;
    QStringList printed;
};

// Ten coupons used at checkouts, three of them group-buy, and one never used: the window lists
// the ten with their bill's item, "√" for the group-buy ones, and the footers count and sum them.
TEST_F(CouponAndStockReportsTest, TheCouponDetailListsTheCouponsUsedAtCheckout)
{
    // T00 points at this line through F_ConsumeID, which is how its row comes to show goods 0001.
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                 u"F_USERID) VALUES ('C-T1', 'R-T1', '0001', ?, 1, 'cashier')"_s,
                 {money(u"98"_s)});
    // The number is padded to two digits, giving T00 to T09 on bills 001-00000100 to 001-00000109.
    // The first three are group-buy, and T00 alone is tied to a consumption line.
    for (int i = 0; i < 10; ++i)
        usedCoupon(u"T%1"_s.arg(i, 2, 10, QChar(u'0')), u"001-00000%1"_s.arg(100 + i), i < 3,
                   i == 0 ? u"C-T1"_s : QString());
    TCheckoutTicketDetailForm w;
    ASSERT_TRUE(shown().isEmpty()) << shown().join(u'|').toStdString();
    ASSERT_EQ(w.cdsMain.RecordCount(), 10);
    const TDataSetModel* model = w.cxgrdCheckTicket->model();
    // Finds a column by its caption, so the footer checks do not depend on the column order; -1
    // means no such caption.
    const auto column = [&](const QString& aField) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == aField)
                return c;
        return -1;
    };
    EXPECT_EQ(model->footerText(column(u"券号"_s)), u"数量:10"_s);
    EXPECT_EQ(model->footerText(column(u"团购券"_s)), u"3"_s);
    // Ten coupons of 50 each make 500.00.
    EXPECT_EQ(model->footerText(column(u"抵用金额"_s)), u"500.00"_s);
    // Three group-buy coupons at 39.9 make 119.70; the other seven add 0.
    EXPECT_EQ(model->footerText(column(u"支付金额"_s)), u"119.70"_s);
    ASSERT_TRUE(w.cdsMain.Locate(u"F_ID"_s, OleVariant(u"T00"_s)));
    EXPECT_EQ(w.cdsMain.FieldByName(u"F_GOODSID"_s)->AsString(), u"0001"_s);
    EXPECT_FALSE(w.cdsMain.FieldByName(u"F_GOODSNAME"_s)->AsString().isEmpty());
    EXPECT_EQ(w.cdsMain.FieldByName(u"T_TYPENAME"_s)->AsString(), u"50元抵用券"_s);
    EXPECT_EQ(w.cdsMain.FieldByName(u"F_USERID"_s)->AsString(), u"cashier"_s);
    EXPECT_EQ(w.cdsMain.FieldByName(u"F_SHOPID"_s)->AsString(), u"001"_s);
    EXPECT_EQ(w.cdsMain.FieldByName(u"F_IsECoupon"_s)->DisplayText(), u"√"_s);
    // T05 lies beyond the first three, so its flag is 0 and has to display as blank, not as a
    // digit.
    ASSERT_TRUE(w.cdsMain.Locate(u"F_ID"_s, OleVariant(u"T05"_s)));
    EXPECT_EQ(w.cdsMain.FieldByName(u"F_IsECoupon"_s)->DisplayText(), QString());

    // The print carries the period above the rows.
    QTest::mouseClick(w.bbtnPrint, Qt::LeftButton);
    // The hook has already run when the click returns, so there is nothing to wait for.
    ASSERT_EQ(printed.size(), 1) << shown().join(u'|').toStdString();
    EXPECT_TRUE(printed[0].contains(w.dbdtehStart->Text())) << printed[0].toStdString();
    // The serial of the last coupon shows that the rows reached the page, not just its heading.
    EXPECT_TRUE(printed[0].contains(u"SNT09"_s)) << printed[0].toStdString();

    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    saveScreenshot(w, u"CheckoutTicketDetailForm"_s);
}

// "查看账单明细" opens the consumption detail on the coupon's bill with the window's period and
// shops; a row without a bill says so.
TEST_F(CouponAndStockReportsTest, ABillDetailOpensOnTheCouponsCheckout)
{
    // The answer is the text to show the user; an empty one means the bill may be opened.
    EXPECT_EQ(TCheckoutTicketDetailLogic::BillDetailRefusal(QString()), u"券未用于结账"_s);
    EXPECT_EQ(TCheckoutTicketDetailLogic::BillDetailRefusal(u"001-1"_s), QString());
    usedCoupon(u"T01"_s, u"001-0000000777"_s, false);
    QStringList opened;
    TScopedConsumeDetailGateway gateway([&](QWidget*, const QDateTime& aStart,
                                            const QDateTime& aEnd, const QString& aShops,
                                            const QString& aCheckOutID) {
        // The dates are written out in the format of StartDate() and EndDate(), because the
        // comparison below is one of texts.
        opened << aCheckOutID << aShops << aStart.toString(u"yyyy-MM-dd HH:mm:ss"_s)
               << aEnd.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    });
    TCheckoutTicketDetailForm w;
    ASSERT_EQ(w.cdsMain.RecordCount(), 1) << shown().join(u'|').toStdString();
    // The only coupon is also the current row, so no Locate is needed before the menu action.
    w.N2Click();
    EXPECT_EQ(opened, (QStringList{u"001-0000000777"_s, w.ShopID(), w.StartDate(), w.EndDate()}));
}

// Differences are month 2 minus month 1 of whole numbers, halves to the even one.
TEST_F(CouponAndStockReportsTest, StockDifferencesRoundHalvesToEven)
{
    struct Case
    {
        const char16_t* value;
        int whole;
    };
    // A tie goes to the even neighbour, 2.5 to 2 but 3.5 to 4, with the same result on the
    // negative side. 2.4999 and 2.5001 sit just off the tie and go to the nearest whole number.
    for (const Case& c : {Case{u"2.5", 2},
                          {u"3.5", 4},
                          {u"-2.5", -2},
                          {u"-3.5", -4},
                          {u"2.4999", 2},
                          {u"2.5001", 3},
                          {u"-0.5", 0},
                          {u"7", 7}})
        EXPECT_EQ(TStorageMonthAnalysisLogic::WholeHalfEven(
                      Currency::fromString(QString::fromUtf16(c.value))),
                  Currency(c.whole))
            << QString::fromUtf16(c.value).toStdString();
}

// Last month against this one for the demo's depot: 10 issued then 7 gives −3, 2.5 received
// then 3.5 gives 2; the goods filter stays over a refresh and matches a typed "%" as itself;
// the print names the months, the depot and the shop.
TEST_F(CouponAndStockReportsTest, TheStockComparisonSetsTheMonthsSideBySide)
{
    const QDate today = Clock::currentDate();
    const QString month = today.toString(u"yyyy-MM"_s);
    // addMonths falls back to the last valid day, so 31 March gives the end of February and the
    // month text is still the previous month.
    const QString last = today.addMonths(-1).toString(u"yyyy-MM"_s);
    store().exec(u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) VALUES (?, 0, ?)"_s,
                 {last, today.addMonths(-2).toString(u"yyyy-MM"_s)});
    // Emptied so that the record counts below depend on the three rows written here alone.
    store().exec(u"DELETE FROM T_STORAGE"_s);
    int key = 990000;
    // Writes one stock row for shop 001 and depot 01; opening stock, adjustment and F_ATTEMPER
    // stay 0, so only the in and out quantities can differ.
    const auto row = [&](const QString& aMonth, const QString& aGoods, const QString& aIn,
                         const QString& aOut) {
        store().exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                     u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', '01', ?, "
                     u"?, ?, ?, ?, ?)"_s,
                     {++key, aGoods, aMonth, money(u"0"_s), money(aIn), money(aOut), money(u"0"_s),
                      money(u"0"_s)});
    };
    row(last, u"0001"_s, u"2.5"_s, u"10"_s);
    row(month, u"0001"_s, u"3.5"_s, u"7"_s);
    row(month, u"0002"_s, u"1"_s, u"0"_s);
    TStorageMonthAnalysisForm w;
    ASSERT_TRUE(shown().isEmpty()) << shown().join(u'|').toStdString();
    EXPECT_EQ(w.lcbMonth1->currentText(), last);
    EXPECT_EQ(w.lcbMonth2->currentText(), month);
    EXPECT_EQ(w.lcbDepot->currentData().toString(), u"01"_s);
    EXPECT_EQ(w.dblcehShop->currentText(), u"001"_s);
    TClientDataSet& rows = w.cdsStorageMonthAnalysis;
    // Goods 0002 has a row in the current month only and must still be listed.
    ASSERT_EQ(rows.RecordCount(), 2);
    ASSERT_TRUE(rows.Locate(u"F_GOODSID"_s, OleVariant(u"0001"_s)));
    // Each month is rounded before subtracting: 3.5 becomes 4, 2.5 becomes 2, and the difference
    // is 2. Subtracting first would give 1.
    EXPECT_EQ(rows.FieldByName(u"F_IN_DIFF"_s)->AsCurrency(), Currency(2));
    EXPECT_EQ(rows.FieldByName(u"F_OUT_DIFF"_s)->AsCurrency(), Currency(-3));
    EXPECT_EQ(rows.FieldByName(u"F_ADJUST_DIFF"_s)->AsCurrency(), Currency(0));

    w.edtGoodsID->setText(u"0001"_s);
    QTest::mouseClick(w.btnFilter, Qt::LeftButton);
    EXPECT_EQ(rows.RecordCount(), 1);
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(rows.RecordCount(), 1);
    // As a wildcard this text would match both 0001 and 0002, so zero rows prove that it is taken
    // literally.
    w.edtGoodsID->setText(u"000%"_s);
    QTest::mouseClick(w.btnFilter, Qt::LeftButton);
    EXPECT_EQ(rows.RecordCount(), 0);
    w.edtGoodsID->clear();
    QTest::mouseClick(w.btnFilter, Qt::LeftButton);
    EXPECT_EQ(rows.RecordCount(), 2);

    ASSERT_TRUE(w.btnPrintClick()) << shown().join(u'|').toStdString();
    ASSERT_EQ(printed.size(), 1);
    for (const QString& text :
         QStringList{u"上期: "_s + last, u"本期: "_s + month, u"仓库: 总仓"_s})
        EXPECT_TRUE(printed[0].contains(text)) << text.toStdString() << printed[0].toStdString();

    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    saveScreenshot(w, u"StorageMonthAnalysisForm"_s);
}

// Without right 23 the shop is the station's and cannot be changed; a default depot the shop
// does not have falls back to its first.
TEST_F(CouponAndStockReportsTest, TheStockComparisonKeepsToTheStationsShopAndDepot)
{
    // Rights are counted from 1 but the string from 0, so right 23 is at index 22. It is changed
    // before the form is constructed.
    gPopedomValue[22] = u'0';
    TStorageMonthAnalysisForm w;
    w.show();
    QApplication::processEvents();
    // Focus can be checked only after the window has been shown and its events handled.
    EXPECT_EQ(QApplication::focusWidget(), w.lcbMonth1);
    EXPECT_FALSE(w.dblcehShop->isEnabled());
    EXPECT_EQ(w.dblcehShop->currentText(), u"001"_s);
    TClientDataSet depots;
    depots.AddFieldDef(u"F_ID"_s, ftString, 10);
    depots.CreateDataSet();
    depots.AppendRecord({OleVariant(u"07"_s)});
    depots.AppendRecord({OleVariant(u"08"_s)});
    EXPECT_EQ(TStorageMonthAnalysisLogic::DefaultDepot(depots.Data(), u"08"_s), u"08"_s);
    // 99 is not in the list, so the answer is its first entry, 07.
    EXPECT_EQ(TStorageMonthAnalysisLogic::DefaultDepot(depots.Data(), u"99"_s), u"07"_s);
}

} // namespace coupon_stock_reports_test
