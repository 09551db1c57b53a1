#include "CashPro/CashProFrm.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window over the loopback server, with room 0010001 (shown "101") and
// two items on sale: 0003 "足疗" (number 12, 98) and 0004 "修脚" (number 15, 60).
class CashProFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        fill(*modules.Cds().cdsRoom, {{u"F_ID", u"0010001"_s}, {u"F_SHOWID", u"101"_s}});
        TClientDataSet& onSale = *modules.Cds().cdsVGoodsIsSale;
        fill(onSale, {{u"F_ID", u"0003"_s},
                      {u"F_ShowID", u"12"_s},
                      {u"F_NAME", u"足疗"_s},
                      {u"F_PRICE", Currency(98)}});
        fill(onSale, {{u"F_ID", u"0004"_s},
                      {u"F_ShowID", u"15"_s},
                      {u"F_NAME", u"修脚"_s},
                      {u"F_PRICE", Currency(60)}});
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
    }

    static void fill(TClientDataSet& ds,
                     const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        if (!ds.Active())
            ds.CreateDataSet();
        ds.Append();
        for (const auto& [field, value] : values)
            ds.FieldByName(QString::fromUtf16(field))->SetValue(value);
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* f = ds.Field(i);
            if (f->FieldKind() != fkData || !f->Def().Required || !f->IsNull())
                continue;
            if (f->Def().DataType == ftString || f->Def().DataType == ftWideString)
                f->SetAsString(u"0"_s);
            else
                f->SetAsInteger(0);
        }
        ds.Post();
    }
    int count(const QString& sql)
    {
        QSqlQuery q = server.store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    void type(TCashProForm& form, const QString& number)
    {
        auto* box = form.findChild<QLineEdit*>(u"edtGoodsNo"_s);
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    RecordingMessageBox box;
};

TEST_F(CashProFrmTest, ANewBillOfARoomTakesItemsAndTechniciansAndIsSavedWhole)
{
    TCashProForm form;
    form.aRoomId = u"0010001"_s;
    form.SetReceiveID(QString());
    form.show();
    EXPECT_TRUE(form.aRoomId.isEmpty());
    EXPECT_EQ(form.findChild<QLabel*>(u"lblReceiveID"_s)->text(), u"新增"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblRoom"_s)->text(), u"101"_s);

    type(form, u"12"_s);
    type(form, u"15"_s);
    type(form, u"99"_s);
    EXPECT_EQ(box.lastText(), u"您添加的的项目不存在,请检查!"_s);
    TClientDataSet& lines = form.Logic().cdsConsume;
    ASSERT_EQ(lines.RecordCount(), 2);
    lines.First();
    form.Logic().AppendWorker(lines.FieldByName(u"F_ID"_s)->AsString(), u"01"_s, u"001-0001"_s,
                              true);
    lines.Next();
    form.Logic().AppendWorker(lines.FieldByName(u"F_ID"_s)->AsString(), u"01"_s, u"001-0002"_s,
                              false);
    form.RefreshBill();
    EXPECT_EQ(form.findChild<QLabel*>(u"lblTotal"_s)->text(), u"158.00"_s);
    lines.First();
    EXPECT_EQ(lines.FieldByName(u"F_WORKERDEDUCT"_s)->AsString(), u"001-0001+01100%"_s);
    saveScreenshot(form, u"CashProForm"_s);

    bool called = false;
    form.CallBack = [&] { called = true; };
    form.findChild<QPushButton*>(u"btnSave"_s)->click();
    EXPECT_TRUE(called);
    EXPECT_FALSE(form.isVisible());
    const QString bill = form.ReceiveID();
    EXPECT_TRUE(bill.startsWith(u"001-"_s)) << bill.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = '"_s + bill + u"'"_s), 2);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_RECEIVEID = '"_s + bill + u"'"_s), 2);

    // Opened again by its id, the bill shows what the server holds.
    TCashProForm again;
    again.SetReceiveID(bill);
    EXPECT_EQ(again.Logic().cdsConsume.RecordCount(), 2);
    EXPECT_EQ(again.Logic().cdsConsumeWorker.RecordCount(), 2);
}

TEST_F(CashProFrmTest, ClosingWithPendingChangesAsksAndCancelKeepsTheWindow)
{
    TCashProForm form;
    form.SetReceiveID(QString());
    form.show();
    type(form, u"12"_s);
    box.answerNext(IDCANCEL);
    form.close();
    EXPECT_EQ(box.lastText(), u"有数据未保存,现在保存吗？"_s);
    EXPECT_TRUE(form.isVisible());
    box.answerNext(IDNO);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Logic().HasChanges());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME"_s), 0);
}

} // namespace
