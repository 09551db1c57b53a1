#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AttemperBrowseFrm.h"
#include "AttemperEditFrm.h"
#include "MonthlyFinancialStatementFrm.h"
#include "StockForms.h"
#include "StockInDetailBrowseFrm.h"
#include "StorageBrowseFrm.h"
#include "StorageDetailFrm.h"

#include "ColumnPanel.h"
#include "FormRegistry.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/SearchConditionRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace stock_query_windows_test {

// The stock lists over the demo shop 001: its open month, its depot 01 and its first stock
// item, with a stock row of 10 and a stock-in line of 4 in the open month and one of the
// month before.
class StockQueryWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001','002'"_s;
        gCurMonth = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
        goods = text(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                     u"g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
        const auto money = [this](qint64 v) { return store().driver().moneyValue(Currency(v)); };
        store().exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                     u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (870001, ?, '001', "
                     u"'01', ?, ?, ?, ?, ?, ?)"_s,
                     {goods, gCurMonth, money(6), money(4), money(0), money(0), money(0)});
        for (const auto& [id, month] :
             {std::pair{880001, gCurMonth}, std::pair{880002, u"200001"_s}})
            store().exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_GOODSID, "
                         u"F_AMOUNT, F_UNITAMOUNT, F_PRICE, F_USERNAME, F_SHOPID, F_DEPOTID) "
                         u"VALUES (?, 'RK-1', ?, ?, ?, ?, ?, 'admin', '001', '01')"_s,
                         {id, month, goods, money(4), money(4), money(1)});
    }
    void TearDown() override
    {
        TReportOutput::SetOutput({});
        gCurMonth.clear();
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    Currency money(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next()
                   ? store().driver().readMoney(q.value(0)).value_or(Currency::fromString(u"-999"))
                   : Currency::fromString(u"-999");
    }
    // The texts of every printed page, and whether it went to the preview.
    QStringList printed;
    bool previewed = false;
    void capturePrints(const QStringList& aTemplates)
    {
        QDir(dir.path()).mkpath(u"Report"_s);
        for (const QString& t : aTemplates)
            QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + t,
                        dir.path() + u"/Report/"_s + t);
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob& aJob) {
            if (!aReport.IsPrepared())
                aReport.PrepareReport();
            previewed = aJob.preview;
            for (const TPreparedPage& page : aReport.Prepared().pages)
                for (const TPreparedObject& o : page.objects)
                    printed << o.text.simplified();
            return true;
        });
    }
    // The window at the desk's size, kept for a reviewer (KIV_SCREENSHOTS).
    static void shoot(QWidget& w, const QString& name)
    {
        w.resize(1366, 768);
        w.show();
        QCoreApplication::processEvents();
        saveScreenshot(w, QString(name).remove(u".png"_s));
        w.hide();
    }
    // Makes the listed row of the key the grid's current one.
    static bool selectRow(TStockListForm& w, int aAutoID)
    {
        TDataSetModel* m = w.grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            w.grid->view()->setCurrentIndex(m->index(r, 0));
            if (w.grid->gotoCurrentRow() && w.rows.FieldByName(u"F_AUTOID")->AsInteger() == aAutoID)
                return true;
        }
        return false;
    }

    QString goods;
};

} // namespace stock_query_windows_test

using namespace stock_query_windows_test;

TEST_F(StockQueryWindowsTest, TheMenuRowsOpenTheStockLists)
{
    RegisterStockForms();
    for (const auto& [name, caption] : {std::pair{u"TStockInDetailBrowseForm"_s, u"入库单查询"_s},
                                        std::pair{u"TStorageBrowseForm"_s, u"库存查询"_s},
                                        std::pair{u"TAttemperEdiTForm"_s, u"调拨单编辑"_s},
                                        std::pair{u"TAttemperBrowseForm"_s, u"调拨单查询"_s},
                                        std::pair{u"TMonthlyFinancialStatemenTForm"_s,
                                                  u"月结(注:请勿在正常营业时间内进行此操作)"_s}}) {
        std::unique_ptr<QWidget> w(TFormRegistry::Create(name, nullptr));
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(w->windowTitle(), caption);
    }
}

// The stock-in query: the open ends of "按日期", a line of an earlier month neither edited
// nor deleted, a line of this month deleted with its stock in one call.
TEST_F(StockQueryWindowsTest, TheVoucherQueryDeletesOnlyThisMonthsLineWithItsStock)
{
    TStockInDetailBrowseForm w;
    w.SetTableName(u"STOCKINDETAIL"_s);
    shoot(w, u"StockInDetailBrowseForm.png"_s);
    w.rbDate->setChecked(true);
    w.chkStartDate->setChecked(false);
    w.chkEndDate->setChecked(false);
    w.cxlcbDepot->setCurrentIndex(0);
    w.bbtnRefresh->click();
    EXPECT_EQ(w.LastSent.mid(1, 2), (QStringList{u"1900-01-01"_s, u"3000-01-01"_s}));
    EXPECT_EQ(w.rows.RecordCount(), 2);

    ASSERT_TRUE(selectRow(w, 880002));
    w.EditLine();
    EXPECT_EQ(boxes.lastText(), u"历史数据不能进行修改，请检查！"_s);
    EXPECT_FALSE(w.DeleteLine());
    EXPECT_EQ(boxes.lastText(), u"历史数据不能删除，请检查！"_s);

    capturePrints({u"StockInBrowse.frf"_s});
    w.PrintList();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(printed.contains(u"入库单查询"_s)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(u"RK-1"_s)) << printed.join(u'|').toStdString();

    ASSERT_TRUE(selectRow(w, 880001));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(w.DeleteLine()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.rows.RecordCount(), 1);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AUTOID = 880001"_s), u"0"_s);
    EXPECT_EQ(money(u"SELECT F_IN FROM T_STORAGE WHERE F_AUTOID = 870001"_s), Currency());
}

// The stock query: the row's current stock in the item's units and its value; deleting it
// while its month has lines is refused by the server.
TEST_F(StockQueryWindowsTest, TheStockQueryShowsTheStockAndKeepsARowWithLines)
{
    store().exec(u"DELETE FROM T_GOODUNIT WHERE F_GOODID = ?"_s, {goods});
    for (const auto& [id, unit, rate] : {std::tuple{702, u"U02"_s, 4}, {703, u"U03"_s, 1}})
        store().exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, "
                     u"F_UNITPRICE) VALUES (?, ?, ?, ?, ?)"_s,
                     {id, goods, unit, store().driver().moneyValue(Currency(rate)),
                      store().driver().moneyValue(Currency(rate * 5))});
    TStorageBrowseForm w;
    shoot(w, u"StorageBrowseForm.png"_s);
    w.cxlcbDepot->setCurrentIndex(0);
    w.Refresh();
    ASSERT_TRUE(selectRow(w, 870001))
        << w.rows.RecordCount() << " rows, " << w.grid->model()->rowCount() << " shown";
    EXPECT_EQ(w.rows.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(10));
    // 10 in pots of 4 and bottles: 2 pots and 2 bottles.
    EXPECT_EQ(w.rows.FieldByName(u"F_TEXTAMOUNT")->AsString(), u"2壶2瓶"_s);
    EXPECT_EQ(w.rows.FieldByName(u"F_AMONEY")->AsCurrency(),
              w.rows.FieldByName(u"F_PRICE")->AsCurrency() * Currency(10));
    // The item's safety stock is 20: the row of 10 is below it. The reminder label ticks
    // "小于安全库存" as a property.
    store().exec(u"UPDATE T_GOODS SET F_SAFEAMOUNT = ? WHERE F_ID = ?"_s,
                 {store().driver().moneyValue(Currency(20)), goods});
    w.Refresh();
    w.cbLess->setProperty("checked", true);
    EXPECT_EQ(w.rows.RecordCount(), 1);
    w.cbHyper->setChecked(true);
    EXPECT_EQ(w.rows.RecordCount(), 0);
    w.cbLess->setChecked(false);
    EXPECT_EQ(w.rows.RecordCount(), 0);
    w.cbHyper->setChecked(false);
    ASSERT_TRUE(selectRow(w, 870001));
    boxes.answerNext(IDYES);
    EXPECT_FALSE(w.DeleteStockRow());
    EXPECT_EQ(boxes.lastText(), u"删除失败！库存已有出入库记录, 不能删除"_s);

    TStorageDetailForm detail;
    detail.SetStartMonth(gCurMonth);
    detail.SetEndMonth(gCurMonth);
    detail.SetShopID(u"001"_s);
    detail.SetDepotID(u"01"_s);
    detail.SetGoodsID(goods);
    detail.Build();
    shoot(detail, u"StorageDetailForm.png"_s);
    QStringList kinds;
    for (detail.rows.First(); !detail.rows.Eof(); detail.rows.Next())
        kinds << detail.rows.FieldByName(u"F_RULETYPE")->AsString();
    EXPECT_TRUE(kinds.contains(u"期初结存"_s)) << kinds.join(u'|').toStdString();
    EXPECT_TRUE(kinds.contains(u"入库"_s)) << kinds.join(u'|').toStdString();
}

// The month-end of shop 001: a month beyond the next is refused with the server's words;
// the next one runs on the background task and the station works in it afterwards, the
// stock carried by the server.
TEST_F(StockQueryWindowsTest, TheMonthEndClosesTheShopOnItsTask)
{
    TMonthlyFinancialStatemenTForm w;
    EXPECT_EQ(w.edtCurMonth->text(), gCurMonth);
    const QString current = gCurMonth;
    QString next = current;
    next.remove(u'-');
    const QDate first = QDate::fromString(next + u"01"_s, u"yyyyMMdd"_s);
    w.edtNextMonth->setText(first.addMonths(3).toString(u"yyyyMM"_s));
    EXPECT_FALSE(w.Start());
    EXPECT_TRUE(boxes.lastText().startsWith(u"新月份["_s)) << boxes.lastText().toStdString();
    w.edtNextMonth->setText(first.addMonths(1).toString(u"yyyyMM"_s));
    shoot(w, u"MonthlyFinancialStatemenTForm.png"_s);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(w.Start());
    EXPECT_FALSE(w.bbtnMonthlyFinancialStatement->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Running(); }, 20000));
    EXPECT_EQ(w.LastMessage, u"恭喜，月结成功，为了保证数据的正确性，请退出本系统重新登陆！"_s);
    EXPECT_NE(gCurMonth, current);
    EXPECT_EQ(money(u"SELECT F_INITIAL FROM T_STORAGE WHERE F_MONTH = ? AND F_GOODSID = ? AND "
                    u"F_DEPOTID = '01' AND F_SHOPID = '001'"_s,
                    {gCurMonth, goods}),
              Currency(10));
}

// A transfer of 6 from 001/01 to the second depot of 001 from the editor: the source row
// down, the target row made and up; the same depot as target refused; the transfer query
// deletes the line and both rows are back.
TEST_F(StockQueryWindowsTest, ATransferMovesBothDepotsAndItsDeleteGivesThemBack)
{
    store().exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) VALUES "
                 u"('03', '后仓', 2, 1, '001')"_s);
    store().exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES "
                 u"(701, ?, ?, ?)"_s,
                 {goods, store().driver().moneyValue(Currency(1)),
                  store().driver().moneyValue(Currency(5))});
    const auto attemper = [this](const QString& depot) {
        return money(u"SELECT F_ATTEMPER FROM T_STORAGE WHERE F_GOODSID = ? AND F_SHOPID = '001' "
                     u"AND F_DEPOTID = ? AND F_MONTH = ?"_s,
                     {goods, depot, gCurMonth});
    };
    {
        TAttemperEdiTForm w;
        w.SetAutoID(-1);
        EXPECT_FALSE(w.edtSn->text().isEmpty());
        const int line = w.cdsAttemper.FieldByName(u"F_AUTOID")->AsInteger();
        w.CommitCell(line, u"F_GOODUNITAUTOID"_s, u"701"_s);
        w.CommitCell(line, u"F_UNITAMOUNT"_s, u"6"_s);
        shoot(w, u"AttemperEdiTForm.png"_s);
        w.cxlcbDepotTo->setCurrentIndex(w.cxlcbDepotTo->findData(u"01"_s));
        EXPECT_FALSE(w.SaveTransfer());
        EXPECT_EQ(boxes.lastText(), u"不能对同一商店的同一仓库进行调拨！"_s);
        w.cxlcbDepotTo->setCurrentIndex(w.cxlcbDepotTo->findData(u"03"_s));
        // "直接打印": the saved transfer goes to the printer with both depots and its money
        // in capitals (6 × 5 = 30).
        capturePrints({u"AttemperEdit.frf"_s});
        w.cbIsPrint->setChecked(true);
        EXPECT_TRUE(w.SaveTransfer()) << boxes.lastText().toStdString();
        EXPECT_FALSE(previewed);
        const QString page = printed.join(u'|');
        EXPECT_TRUE(page.contains(u"后仓"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"叁拾圆整"_s)) << page.toStdString();
        EXPECT_EQ(w.FooterText().left(4), u"合计:1"_s);
    }
    EXPECT_EQ(attemper(u"01"_s), Currency(-6));
    EXPECT_EQ(attemper(u"03"_s), Currency(6));

    TAttemperBrowseForm list;
    shoot(list, u"AttemperBrowseForm.png"_s);
    ASSERT_EQ(list.rows.RecordCount(), 1);
    ASSERT_TRUE(selectRow(list, list.rows.FieldByName(u"F_AUTOID")->AsInteger()));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.DeleteLine()) << boxes.lastText().toStdString();
    EXPECT_EQ(attemper(u"01"_s), Currency());
    EXPECT_EQ(attemper(u"03"_s), Currency());
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_ATTEMPER"_s), u"0"_s);
}

// A column hidden through "设置(&S)" stays hidden at the next opening; "还原表格" asks, No keeps
// the layout, Yes drops it and closes storing none, so the next opening shows every column.
// "打印表格" previews the grid as listed.
TEST_F(StockQueryWindowsTest, TheStockQueryKeepsItsLayoutUntilItIsReset)
{
    const QString file = dir.path() + u"/GridIni/StorageBrowsebtvStorage.ini"_s;
    int previews = 0;
    windowServices().printPreview = [&previews](TDataSetGrid&) { ++previews; };
    const auto unhook = qScopeGuard([] { windowServices().printPreview = {}; });
    {
        TStorageBrowseForm w;
        w.bbtnRefresh->click();
        ASSERT_GT(w.grid->model()->columnCount(), 3);
        w.bbtnSetup->click();
        ASSERT_TRUE(w.pnlSetup);
        ASSERT_GT(w.pnlSetup->Boxes.size(), 3);
        EXPECT_TRUE(w.pnlSetup->Boxes[2]->isChecked());
        w.pnlSetup->Boxes[2]->setChecked(false);
        w.pnlSetup->Apply();
        EXPECT_TRUE(w.grid->view()->isColumnHidden(2));
        w.bbtnPrintGrid->click();
        EXPECT_EQ(previews, 1);
    }
    ASSERT_TRUE(QFile::exists(file));
    {
        TStorageBrowseForm w;
        w.bbtnRefresh->click();
        EXPECT_TRUE(w.grid->view()->isColumnHidden(2));
        boxes.answerNext(IDNO);
        EXPECT_FALSE(w.ResetLayout());
        EXPECT_TRUE(QFile::exists(file));
        boxes.answerNext(IDYES);
        EXPECT_TRUE(w.ResetLayout());
        EXPECT_EQ(boxes.lastText(), u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_FALSE(QFile::exists(file));
    TStorageBrowseForm w;
    w.bbtnRefresh->click();
    EXPECT_FALSE(w.grid->view()->isColumnHidden(2));
}

// The voucher query's condition search offers the shop's conditions of its view and filters
// the listed lines.
TEST_F(StockQueryWindowsTest, TheVoucherQuerySearchesItsLinesByTheShopsConditions)
{
    ASSERT_TRUE(CdsDSSM);
    CdsDSSM->cdsSearchCondition->SetData(TSearchConditionRuleClient().GetAll(false));
    TClientDataSet* conditions = CdsDSSM->cdsSearchCondition;
    ASSERT_TRUE(conditions->Active());
    conditions->Append();
    conditions->FieldByName(u"F_TABLE")->SetAsString(u"V_StockInDetail"_s);
    conditions->FieldByName(u"F_FIELDNAME")->SetAsString(u"F_MONTH"_s);
    conditions->FieldByName(u"F_SHOWCAPTION")->SetAsString(u"月份"_s);
    conditions->FieldByName(u"F_TYPE")->SetAsString(QString());
    conditions->Post();
    TStockInDetailBrowseForm w;
    w.SetTableName(u"STOCKINDETAIL"_s);
    w.rbDate->setChecked(true);
    w.chkStartDate->setChecked(false);
    w.chkEndDate->setChecked(false);
    w.cxlcbDepot->setCurrentIndex(0);
    w.bbtnRefresh->click();
    ASSERT_EQ(w.grid->model()->rowCount(), 2);
    ASSERT_TRUE(w.SearchFrame);
    ASSERT_EQ(w.SearchFrame->dblcSearchCondition->count(), 1);
    EXPECT_EQ(w.SearchFrame->dblcSearchCondition->itemText(0), u"月份"_s);
    w.SearchFrame->dblcSearchCondition->setCurrentIndex(0);
    w.SearchFrame->dblcSearchConditionClick();
    w.SearchFrame->edtContent->setText(u"200001"_s);
    w.SearchFrame->bbtnFilterClick();
    EXPECT_EQ(w.grid->model()->rowCount(), 1);
    EXPECT_EQ(w.rows.FieldByName(u"F_AUTOID")->AsInteger(), 880002);
}
