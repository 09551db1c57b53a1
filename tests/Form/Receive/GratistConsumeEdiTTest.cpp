/*
 * Tests the free items of a bill, from loading through editing to saving and ticket printing.
 * LoadDataSource fetches the saved rows from an in-process server; adding, returning, ending and
 * deleting then work on the local dataset, and Save sends the changes and reloads. Rows not yet
 * saved carry negative ids, which decide what may be returned or deleted. Goods and the bill's
 * header come from two in-memory datasets that the logic reaches through pointers, so these must
 * be set before loading.
 */
#include "Receive/GratistConsumeEdiTFrm.h"
#include "Receive/GratistConsumeEdiTLogic.h"

#include "TestPorts.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "relay/KivTcpClientUnt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Bill R1 in room 101 on hand tag 001 with one saved free item G1 (tea, amount 2); the
// goods offered are tea T1 ("01") and water W1 ("02").
class GratistConsumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameters are global and some tests switch tea bills on, so a copy is kept for
        // TearDown to put back.
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // No right is granted to begin with; a test raises a single position when it needs one.
        gPopedomValue = QString(400, u'0');
        relay = std::make_unique<TKivTcpClient>();
        // The port refuses connections, so no relay server receives anything from the tests.
        relay->setPort(QString::number(nobody.port()));
        gKivTcpClient = relay.get();
        define(goods, {u"F_ID", u"F_NAME", u"F_ShowID", u"F_STATE"}, true);
        good(u"T1"_s, u"绿茶"_s, u"01"_s);
        good(u"W1"_s, u"矿泉水"_s, u"02"_s);
        define(receive, {u"F_ID", u"F_ROOMID", u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID"}, false);
        receive.Append();
        receive.FieldByName(u"F_ID"_s)->SetAsString(u"R1"_s);
        receive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive.FieldByName(u"F_ROOMSHOWID"_s)->SetAsString(u"101"_s);
        receive.FieldByName(u"F_HANDBRANDSHOWID"_s)->SetAsString(u"001"_s);
        receive.Post();
        // The bill exists twice: in the local dataset with its display numbers, and as a row in
        // the server's table.
        server.store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME) "
                            u"VALUES ('R1', '001', '0010001', ?)"_s,
                            {Clock::currentDateTime()});
        // F_ENDDATETIME is left out, so G1 starts as an item that has not ended. Amount and price
        // go through the driver, which turns them into its own stored form of money.
        server.store().exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, "
                            u"F_AMOUNT, F_PRICE, F_STARTDATETIME) VALUES ('G1', 'R1', 'T1', ?, ?, ?)"_s,
                            {server.store().driver().moneyValue(Currency(2)),
                             server.store().driver().moneyValue(Currency()),
                             Clock::currentDateTime()});
        // The logic gets addresses of fixture members. They are declared before it, so they are
        // still alive when it is destroyed.
        logic.Goods = &goods;
        logic.Receive = &receive;
        logic.AppPath = QString::fromUtf8(KIV_TEA_TICKET_TEMPLATE_DIR);
        // Tickets go to a PDF in the test's temporary folder, where the saving test can look for
        // it.
        logic.TicketPrint.outputFileName = dir.filePath(u"ticket.pdf"_s);
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object is destroyed, so it never points at a
        // dead client.
        gKivTcpClient = nullptr;
        relay.reset();
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
    }
    // Builds an empty dataset with text fields of size 30 and, on request, a currency field
    // F_PRICE. The definitions must be complete before CreateDataSet is called.
    static void define(TClientDataSet& ds, std::initializer_list<const char16_t*> names,
                       bool price)
    {
        for (const char16_t* n : names) {
            TFieldDef d;
            d.Name = QString::fromUtf16(n);
            d.Size = 30;
            ds.FieldDefs().push_back(d);
        }
        if (price) {
            TFieldDef d;
            d.Name = u"F_PRICE"_s;
            d.DataType = ftCurrency;
            ds.FieldDefs().push_back(d);
        }
        ds.CreateDataSet();
    }
    void good(const QString& id, const QString& name, const QString& show)
    {
        goods.Append();
        goods.FieldByName(u"F_ID"_s)->SetAsString(id);
        goods.FieldByName(u"F_NAME"_s)->SetAsString(name);
        goods.FieldByName(u"F_ShowID"_s)->SetAsString(show);
        goods.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        goods.FieldByName(u"F_PRICE"_s)->SetAsCurrency(Currency());
        goods.Post();
    }
    // Reads from the current row, so the answer depends on the cursor; after AddGoods that is the
    // new row.
    QString field(const QString& name) const
    {
        return logic.cdsGratistConsume.FieldByName(name)->AsString();
    }
    // The argument is everything after FROM, a table name with its condition; -1 means the query
    // returned no row.
    int stored(const QString& where)
    {
        QSqlQuery q = server.store().exec(u"SELECT COUNT(*) FROM "_s + where);
        return q.next() ? q.value(0).toInt() : -1;
    }

    InProcessServer server;
    QTemporaryDir dir;
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> relay;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
    TClientDataSet goods, receive;
    TGratistConsumeLogic logic;
};

TEST_F(GratistConsumeTest, ItemsJoinTheOpenTeaBillAndAClosedOneMakesANewOne)
{
    gShopWorkerQueueParameter.IsUseTeaBill = true;
    logic.LoadDataSource(u"R1"_s, false);
    ASSERT_TRUE(logic.cdsTeaBill.Active());
    EXPECT_EQ(logic.cdsTeaBill.RecordCount(), 0);
    ASSERT_TRUE(logic.AddGoods(u"01"_s));
    // Temporary ids count upwards from -10000, so the second new item gets -9999.
    EXPECT_EQ(field(u"F_ID"_s), u"-10000"_s);
    ASSERT_TRUE(logic.AddGoods(u"02"_s));
    EXPECT_EQ(field(u"F_ID"_s), u"-9999"_s);
    EXPECT_EQ(field(u"F_AMOUNT"_s).toDouble(), 1);
    ASSERT_EQ(logic.cdsTeaBill.RecordCount(), 1);
    const QString first = logic.cdsTeaBill.FieldByName(u"F_ID"_s)->AsString();
    EXPECT_FALSE(first.isEmpty());
    for (logic.cdsGratistConsume.First(); !logic.cdsGratistConsume.Eof();
         logic.cdsGratistConsume.Next()) {
        // G1 was saved before this tea bill existed, so it is left out of the check.
        if (TGratistConsumeLogic::IsUnsaved(field(u"F_ID"_s))) {
            EXPECT_EQ(field(u"F_TEABILLID"_s), first);
        }
    }
    // An end time closes the tea bill. The next item must not join it, so a second one with
    // another id is made.
    logic.cdsTeaBill.Edit();
    logic.cdsTeaBill.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(Clock::now());
    logic.cdsTeaBill.Post();
    ASSERT_TRUE(logic.AddGoods(u"01"_s));
    EXPECT_EQ(logic.cdsTeaBill.RecordCount(), 2);
    EXPECT_NE(field(u"F_TEABILLID"_s), first);
    EXPECT_FALSE(field(u"F_TEABILLID"_s).isEmpty());
}

TEST_F(GratistConsumeTest, AReturnCopiesASavedRowWithTheNegativeAmountOnly)
{
    logic.LoadDataSource(u"R1"_s, false);
    ASSERT_TRUE(logic.cdsGratistConsume.Locate(u"F_ID"_s, OleVariant(u"G1"_s)));
    // The return is a new row beside G1: the goods stay T1 and the amount 2 becomes -2.
    logic.ReturnCurrent();
    EXPECT_EQ(logic.cdsGratistConsume.RecordCount(), 2);
    EXPECT_EQ(field(u"F_ID"_s), u"-10000"_s);
    EXPECT_EQ(field(u"F_GOODSID"_s), u"T1"_s);
    EXPECT_EQ(logic.cdsGratistConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(-2));
    EXPECT_TRUE(TGratistConsumeLogic::IsUnsaved(field(u"F_ID"_s)));
    // The unsaved copy is not returned again.
    logic.ReturnCurrent();
    EXPECT_EQ(logic.cdsGratistConsume.RecordCount(), 2);
}

TEST_F(GratistConsumeTest, OnlyUnsavedRowsGoWithoutTheDeleteRight)
{
    logic.LoadDataSource(u"R1"_s, false);
    ASSERT_TRUE(logic.AddGoods(u"02"_s));
    EXPECT_TRUE(logic.CanDeleteCurrent());
    logic.DeleteCurrent();
    EXPECT_EQ(logic.cdsGratistConsume.RecordCount(), 1);
    ASSERT_TRUE(logic.cdsGratistConsume.Locate(u"F_ID"_s, OleVariant(u"G1"_s)));
    EXPECT_FALSE(logic.CanDeleteCurrent());
    // The call itself refuses as well: G1 stays even though the caller ignored CanDeleteCurrent.
    logic.DeleteCurrent();
    EXPECT_EQ(logic.cdsGratistConsume.RecordCount(), 1);
    // Position 34, counted from 0, governs the deletion of saved rows.
    gPopedomValue[34] = u'6';
    EXPECT_TRUE(logic.CanDeleteCurrent());
}

TEST_F(GratistConsumeTest, SavingSendsTheNewItemsAndPrintsTheirTickets)
{
    logic.LoadDataSource(u"R1"_s, false);
    EXPECT_EQ(logic.Save(), TGratistConsumeLogic::SaveResult::NothingToSave);
    EXPECT_EQ(boxes.lastText(), u"没有需要保存的信息！"_s);
    ASSERT_TRUE(logic.AddGoods(u"02"_s));
    ASSERT_TRUE(logic.cdsGratistConsume.Locate(u"F_ID"_s, OleVariant(u"G1"_s)));
    // Ending G1 changes a saved row, so this save carries one insert and one update.
    logic.OverCurrent();
    EXPECT_EQ(logic.Save(), TGratistConsumeLogic::SaveResult::Saved);
    EXPECT_EQ(stored(u"T_GRATISTCONSUME WHERE F_RECEIVEID = 'R1'"_s), 2);
    // The temporary negative id has been replaced by one that starts with the shop number.
    EXPECT_EQ(stored(u"T_GRATISTCONSUME WHERE F_GOODSID = 'W1' AND F_ID LIKE '001-%'"_s), 1);
    EXPECT_EQ(stored(u"T_GRATISTCONSUME WHERE F_ID = 'G1' AND F_ENDDATETIME IS NOT NULL"_s), 1);
    // Reloaded: every row has its server id; only the new item got a ticket.
    EXPECT_EQ(logic.cdsGratistConsume.RecordCount(), 2);
    for (logic.cdsGratistConsume.First(); !logic.cdsGratistConsume.Eof();
         logic.cdsGratistConsume.Next())
        EXPECT_FALSE(TGratistConsumeLogic::IsUnsaved(field(u"F_ID"_s)));
    // The size of a file that does not exist is 0, so this also fails when nothing was printed.
    EXPECT_GT(QFileInfo(logic.TicketPrint.outputFileName).size(), 0);
}

TEST_F(GratistConsumeTest, ADropOnARowReplacesItsGoodsAndKeepsTheRest)
{
    gShopWorkerQueueParameter.IsUseTeaBill = true;
    TGratistConsumeEdiTForm form;
    // The form has its own logic object, so the datasets set in SetUp have to be handed over
    // again.
    form.Logic().Goods = &goods;
    form.Logic().Receive = &receive;
    form.LoadDataSource(u"R1"_s, false);
    TGratistConsumeLogic& l = form.Logic();
    // Row -1 stands for a drop outside the rows, which adds an item.
    form.DropGoods(u"01"_s, -1);
    ASSERT_EQ(l.cdsGratistConsume.RecordCount(), 2);
    const QString teaBill = l.cdsGratistConsume.FieldByName(u"F_TEABILLID"_s)->AsString();
    l.cdsGratistConsume.Edit();
    // Amount 3 tells this row from G1, which has the same goods with amount 2, and shows later
    // that the replacement kept the amount.
    l.cdsGratistConsume.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(3);
    l.cdsGratistConsume.Post();
    int row = -1;
    TDataSetModel* m = form.ItemGrid()->model();
    // The grid row is found by its cell texts, since its position need not be that of the dataset.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->cellText(r, 0) == u"T1"_s && m->cellText(r, 3).toDouble() == 3)
            row = r;
    ASSERT_GE(row, 0);
    form.DropGoods(u"02"_s, row);
    ASSERT_EQ(l.cdsGratistConsume.RecordCount(), 2);
    // The temporary id is still the same, so the row was changed in place and not deleted and
    // added anew.
    ASSERT_TRUE(l.cdsGratistConsume.Locate(u"F_ID"_s, OleVariant(u"-10000"_s)));
    EXPECT_EQ(l.cdsGratistConsume.FieldByName(u"F_GOODSID"_s)->AsString(), u"W1"_s);
    EXPECT_EQ(l.cdsGratistConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(3));
    EXPECT_EQ(l.cdsGratistConsume.FieldByName(u"F_TEABILLID"_s)->AsString(), teaBill);
    form.DropGoods(u"99"_s, -1);
    EXPECT_EQ(boxes.lastText(), u"您添加的的项目不存在,请检查!"_s);
    EXPECT_EQ(l.cdsGratistConsume.RecordCount(), 2);
}

TEST(GratistConsumeLogicTest, TheSearchFilterQuotesTheTypedText)
{
    // Without typed text the filter lets every row through. A quote in the text is doubled in all
    // three conditions, so a'b becomes a''b and does not end the literal early.
    EXPECT_EQ(TGratistConsumeLogic::GoodsFilter(QString()), u"1=1"_s);
    EXPECT_EQ(TGratistConsumeLogic::GoodsFilter(u"a'b"_s),
              u"F_ID like '%a''b%' or F_Name like '%a''b%' or F_SHOWID like '%a''b%'"_s);
}

} // namespace
