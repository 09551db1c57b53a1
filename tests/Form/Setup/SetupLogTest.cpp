#include "Setup/SetupLogFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ReportPrintRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace setup_log_test {

class SetupLogTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001'"_s;
    }
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    QVariant at(const QDateTime& aAt)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
};

TEST_F(SetupLogTest, TheDeletedRecordsOfTheDaysAndShopsShowInTheirGrids)
{
    const QDateTime now = Clock::currentDateTime();
    for (const auto& [id, shop, when] : {std::tuple{u"D1"_s, u"001"_s, now},
                                         {u"D2"_s, u"002"_s, now},
                                         {u"D3"_s, u"001"_s, now.addDays(-3)}}) {
        store().exec(u"INSERT INTO T_BACKUP_CHECKOUT (F_DELETEID, F_DELETE_DATETIME, "
                     u"F_DELETE_SHOPID, F_DELETE_TYPE, F_DELETE_USERID, F_ID, F_SHOPID, "
                     u"F_GATHERING) VALUES (?, ?, ?, '作废', 'admin', ?, ?, 88)"_s,
                     {id, at(when), shop, QString(u"B"_s + id), shop});
        store().exec(u"INSERT INTO T_BACKUP_RECEIVE (F_DELETEID, F_CHECKOUTID_DELETEID, "
                     u"F_DELETE_DATETIME, F_DELETE_SHOPID, F_ID, F_SHOPID) VALUES (?, ?, ?, ?, "
                     u"?, ?)"_s,
                     {QString(u"R"_s + id), id, at(when), shop, QString(u"J"_s + id), shop});
    }
    TBusinessDeleteDataLogForm w;
    EXPECT_EQ(w.dtpEnd->date(), now.date().addDays(1));
    EXPECT_EQ(w.cdsCheckout.RecordCount(), 1);
    EXPECT_EQ(w.cdsCheckout.FieldByName(u"F_ID")->AsString(), u"BD1"_s);
    EXPECT_EQ(w.cdsReceive.RecordCount(), 1);
    EXPECT_EQ(w.cdsReceive.FieldByName(u"F_CHECKOUTID_DELETEID")->AsString(), u"D1"_s);
    EXPECT_EQ(w.cdsConsume.RecordCount(), 0);
    w.dtpStart->setDate(now.date().addDays(-5));
    w.LoadData();
    EXPECT_EQ(w.cdsCheckout.RecordCount(), 2);
    showAt1366(w);
    saveScreenshot(w, u"BusinessDeleteDataLogForm"_s);
}

TEST_F(SetupLogTest, ThePrintLogTakesTheWholeLastDayAndFiltersThePrintsOfARow)
{
    TReportPrintRuleClient prints;
    prints.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u"C1"_s, u"admin"_s);
    prints.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u"C1"_s, u"admin"_s);
    prints.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u"C2"_s, u"cashier"_s);
    TReportPrintLogForm w;
    EXPECT_FALSE(w.cdsMaster.Active() && !w.cdsMaster.IsEmpty()); // nothing before 刷新
    EXPECT_EQ(w.dtpStart->date(), w.dtpEnd->date());
    w.LoadData();
    EXPECT_EQ(w.cdsMaster.RecordCount(), 2);
    EXPECT_EQ(w.cdsDetail.RecordCount(), 3);
    ASSERT_TRUE(w.cdsMaster.Locate(u"F_CheckOutID"_s, OleVariant(u"C1"_s)));
    EXPECT_EQ(w.cdsMaster.FieldByName(u"F_Count")->AsInteger(), 2);
    w.ShowPrintsOfCurrent();
    EXPECT_EQ(w.cdsDetail.RecordCount(), 2);
    w.edtSearch->setText(u"C2"_s);
    w.LoadData();
    EXPECT_EQ(w.cdsMaster.RecordCount(), 1);
    EXPECT_EQ(w.cdsDetail.RecordCount(), 1);
    // Yesterday alone shows nothing.
    w.edtSearch->clear();
    w.dtpStart->setDate(Clock::currentDate().addDays(-1));
    w.dtpEnd->setDate(Clock::currentDate().addDays(-1));
    w.LoadData();
    EXPECT_EQ(w.cdsMaster.RecordCount(), 0);
    w.dtpEnd->setDate(Clock::currentDate());
    w.LoadData();
    showAt1366(w);
    saveScreenshot(w, u"ReportPrintLogForm"_s);
}

} // namespace setup_log_test
