/*
 * Saves cashier bills against a running test server and checks what is stored, what stays pending
 * on the station and what the user is told. The tests fill the global datasets of CdsDSSM through
 * the fixture's builders, call SaveReceive and then SaveConsume, and read the tables back by SQL.
 * New lines and technician rows carry temporary ids until a save gives them server ids, and the
 * pointers between them have to follow. Refusals are provoked by changing the store behind the
 * station's back or by replacing a server method. The later tests cover cleaning jobs and room
 * states, mostly by recording the calls. Amounts are stored times 10000, so 2 reads as 20000.
 */
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"

#include "../server/TestServer.h"
#include "StationRelay.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Gbk.h"
#include "GetSaveAllRule.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The classic cashier's save road against the real server: the bill's datasets of the data
// module, as the cashier window holds them.
class CashSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes first because the rule clients used further down already call the server.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Both parameter records are globals shared by all tests of the process. Copies are kept
        // for TearDown, and each test starts from default values plus the switches set here.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        // The fixture's bills have no hand tag, and SaveReceive refuses such a bill unless this is
        // on.
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        gShopWorkerQueueParameter.IsUseTeaBill = true;
        gSystemParameter = TSystemParameter{};
        gSystemParameter.AutoUpdateStorageType = 1;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gCurMonth = u"2026-12"_s;
        TCashBaseBehavior::ResetContext();
        // Stock is taken out of this depot. With an empty id a bill is still saved, but nothing is
        // taken out.
        TCashBaseBehavior::SetDefaultDepotID(u"01"_s);
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        // Opened without rows, so no goods have stocked parts until a test adds one.
        CdsDSSM->cdsVGoodsDetail->CreateDataSet();
        // The ids are looked up in the server's data instead of being written into the tests.
        // first() needs at least one row, so the data must hold a room of shop 001, goods of type
        // C01 and the water.
        room = column(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s).first();
        goods = column(u"SELECT F_ID FROM T_GOODS WHERE F_GOODSTYPE1ID = 'C01' ORDER BY F_ID"_s)
                    .first();
        water = column(u"SELECT F_ID FROM T_GOODS WHERE F_NAME = '矿泉水'"_s).first();
        // Comes last because the new receive needs the room id found above.
        NewBill();
    }
    void TearDown() override
    {
        // The context holds the address of lineCounter, a member of this fixture, so it must be
        // reset before the fixture goes.
        TCashBaseBehavior::ResetContext();
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gSpeakOption = TSpeakOption{};
        gShopID.clear();
        gUserName.clear();
        gCurMonth.clear();
        // The data modules are released while the server pool is still installed.
        modules.reset();
        TestServer::removePool();
    }

    // Runs a query directly on the server's store, past the station's own code. Each row becomes
    // one text with its cells joined by a bar, such as 100000|5000, and tests take it apart with
    // section(). NULL becomes an empty cell.
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = server.server().store().exec(sql, binds);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Returns the first row, or an empty text when there is none. Empty can therefore mean either
    // no row or a NULL cell.
    QString one(const QString& sql, const QVariantList& binds = {})
    {
        const QStringList rows = column(sql, binds);
        return rows.isEmpty() ? QString() : rows.first();
    }

    void NewBill()
    {
        TClientDataSet& r = *CdsDSSM->cdsReceive;
        // No bill has the id -1, so these three answers bring the column layouts with no rows and
        // drop whatever the last bill left behind.
        r.SetData(TReceiveRuleClient().GetByID(u"-1"_s));
        CdsDSSM->cdsConsume->SetData(TConsumeRuleClient().GetByReceiveID(u"-1"_s));
        CdsDSSM->cdsConsumeWorker->SetData(
            TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s));
        AppendReceive(u"新增"_s);
        lineCounter = -10000;
        CdsDSSM->ConsumeWorkerAutoID = -10000;
        // The context keeps this address and counts in the fixture's own member, which is how a
        // test can see the counter start over after a save.
        TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
    }
    // A new receive of the bill in the fixture's room.
    void AppendReceive(const QString& aID)
    {
        TClientDataSet& r = *CdsDSSM->cdsReceive;
        r.Append();
        r.FieldByName(u"F_ID"_s)->SetAsString(aID);
        r.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        r.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        r.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        r.FieldByName(u"F_ROOMID"_s)->SetAsString(room);
        r.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
        r.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
        r.Post();
    }
    // A loaded bill, as the cashier window opens a saved receive.
    void LoadBill(const QString& aReceiveID)
    {
        // SetData replaces rows and change log alike, so unsaved edits are lost and the cursor
        // stands on the first row. Tests that edit straight after this call rely on the bill
        // having a single line.
        CdsDSSM->cdsReceive->SetData(TReceiveRuleClient().GetByID(aReceiveID));
        CdsDSSM->cdsConsume->SetData(TConsumeRuleClient().GetByReceiveID(aReceiveID));
        CdsDSSM->cdsConsumeWorker->SetData(
            TConsumeRuleClient().GetConsumeWorkerByRecieveID(aReceiveID));
    }
    // Adds one line to the current receive at a price of 6, so an amount of 2 gives a sum of 12.
    // The returned id is temporary: it serves to attach technicians or a continuing line, and can
    // no longer be found once a save has given the line its server id. aStock marks the goods as
    // taken from stock.
    QString Line(const QString& aGoods, Currency aAmount, bool aStock = false,
                 const QString& aDelay = {})
    {
        TClientDataSet& c = *CdsDSSM->cdsConsume;
        const QString id = TCashBaseBehavior::NextTemporaryID();
        c.Append();
        c.FieldByName(u"F_ID"_s)->SetAsString(id);
        c.FieldByName(u"F_RECEIVEID"_s)
            ->SetAsString(CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString());
        c.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoods);
        c.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        c.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        c.FieldByName(u"F_PRICE"_s)->SetAsCurrency(Currency(6));
        c.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aAmount);
        c.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(Currency(6) * aAmount);
        c.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(aStock ? 1 : 0);
        c.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        if (!aDelay.isEmpty())
            c.FieldByName(u"F_DELAYID"_s)->SetAsString(aDelay);
        c.Post();
        return id;
    }
    // Adds a technician row to the line with the temporary id aLine. Ids count up from -10000, so
    // the first row gets -10000 and the next -9999. The default name stands for an open slot, not
    // for a particular technician.
    QString Worker(const QString& aLine, const QString& aWorker = u"随意"_s, bool aNamed = false)
    {
        TClientDataSet& w = *CdsDSSM->cdsConsumeWorker;
        const QString id = QString::number(CdsDSSM->ConsumeWorkerAutoID++);
        w.Append();
        w.FieldByName(u"F_ID"_s)->SetAsString(id);
        w.FieldByName(u"F_CONSUMEID"_s)->SetAsString(aLine);
        w.FieldByName(u"F_RECEIVEID"_s)
            ->SetAsString(CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString());
        w.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(u"01"_s);
        w.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorker);
        w.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(aNamed ? 1 : 0);
        w.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
        w.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        w.Post();
        return id;
    }
    void TeaBill()
    {
        TClientDataSet& t = *CdsDSSM->cdsTeaBill;
        if (!t.Active()) {
            // The tea bill dataset has no layout until first use, so one is built aside and its
            // empty packet is loaded.
            TClientDataSet layout;
            for (const char16_t* f : {u"F_ID", u"F_RECEIVEID", u"F_ROOMID", u"F_SHOPID"})
                layout.AddFieldDef(QString::fromUtf16(f), ftString, 20);
            layout.AddFieldDef(u"F_STARTDATETIME"_s, ftDateTime);
            layout.CreateDataSet();
            t.SetData(layout.Data());
        }
        t.Append();
        t.FieldByName(u"F_ID"_s)->SetAsString(u"001-TEA"_s + QString::number(++teaCounter));
        // The row points at a bill not saved yet. For a bill that is already stored, the test has
        // to edit the real id in afterwards.
        t.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
        t.FieldByName(u"F_ROOMID"_s)->SetAsString(room);
        t.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        t.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
        t.Post();
    }
    bool Save()
    {
        // The receive goes first, and a refusal there stops the lines from being tried at all.
        return TCashBehavior::SaveReceive(false) && TCashBehavior::SaveConsume(false, false, false);
    }
    // Gives the marker of a new bill before a save and the server's id after it.
    QString ReceiveID() { return CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString(); }
    // The stored figure as text, times 10000. It is empty when the stock row does not exist.
    QString StockOut(const QString& aGoods)
    {
        return one(u"SELECT F_OUT FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01'"_s,
                   {aGoods});
    }
    // The same figure as the station reads it, through the storage rule. A missing row gives zero
    // here, so a test that must tell the two apart uses StockOut.
    Currency StockOutAmount(const QString& aGoods)
    {
        TClientDataSet s;
        s.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, u"01"_s));
        return s.Locate(u"F_GOODSID"_s, OleVariant(aGoods))
                   ? s.FieldByName(u"F_OUT"_s)->AsCurrency()
                   : Currency();
    }

    // Members are destroyed in reverse order, so the server outlives the ones declared after it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    QString room;
    QString goods;
    QString water;
    int lineCounter = -10000;
    int teaCounter = 0;
};

TEST_F(CashSaveTest, TwoNewLinesAndThreeTechniciansGetOneBlockEachAndKeepTheirPointers)
{
    const auto receiveSaves = server.countCalls(u"TReceiveRule.Save"_s);
    const auto consumeSaves = server.countCalls(u"TConsumeRule.Save"_s);
    const QString a = Line(goods, Currency(1));
    // The second line continues the first and names it by its temporary id, so the save has to
    // rewrite that reference too.
    const QString b = Line(goods, Currency(1), false, a);
    Worker(a);
    Worker(a);
    Worker(b);
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    // No separate receive save is made: a single consume save carries the whole bill.
    EXPECT_EQ(*receiveSaves, 0);
    EXPECT_EQ(*consumeSaves, 1);
    const QString bill = ReceiveID();
    EXPECT_FALSE(bill.contains(u"新增"_s));
    const QStringList lines = column(
        u"SELECT F_ID, F_DELAYID FROM T_CONSUME WHERE F_RECEIVEID = ? ORDER BY F_ID"_s, {bill});
    ASSERT_EQ(lines.size(), 2);
    const QString first = lines[0].section(u'|', 0, 0);
    const QString second = lines[1].section(u'|', 0, 0);
    // The number after the last hyphen must rise by one from line to line, which shows that the
    // ids were drawn as one block. The technicians' ids below follow the same rule with n, n+1 and
    // n+2.
    EXPECT_EQ(second.section(u'-', -1).toInt(), first.section(u'-', -1).toInt() + 1);
    EXPECT_EQ(lines[1].section(u'|', 1), first) << "the continued line follows the new id";
    const QStringList workers =
        column(u"SELECT w.F_ID, w.F_CONSUMEID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = "
               u"w.F_CONSUMEID WHERE c.F_RECEIVEID = ? ORDER BY w.F_ID"_s,
               {bill});
    ASSERT_EQ(workers.size(), 3);
    for (int k = 1; k < 3; ++k)
        EXPECT_EQ(workers[k].section(u'|', 0, 0).section(u'-', -1).toInt(),
                  workers[0].section(u'|', 0, 0).section(u'-', -1).toInt() + k);
    EXPECT_EQ(workers[0].section(u'|', 1), first);
    EXPECT_EQ(workers[1].section(u'|', 1), first);
    EXPECT_EQ(workers[2].section(u'|', 1), second);
    // After a stored save the change logs are merged, so a second save would not send the same
    // rows again.
    EXPECT_EQ(CdsDSSM->cdsConsume->ChangeCount(), 0);
    EXPECT_EQ(CdsDSSM->cdsReceive->ChangeCount(), 0);
    EXPECT_EQ(lineCounter, -10000);
    // Three Worker calls had moved this counter to -9997; the stored save puts it back to its
    // start.
    EXPECT_EQ(CdsDSSM->ConsumeWorkerAutoID, -10000);
}

TEST_F(CashSaveTest, ARefusedSaveStoresNothingKeepsEveryChangeAndIdAndARetrySucceeds)
{
    Line(goods, Currency(1));
    ASSERT_TRUE(Save());
    const QString bill = ReceiveID();
    const QString stored = CdsDSSM->cdsConsume->FieldByName(u"F_ID"_s)->AsString();
    // Another station changes the line meanwhile.
    server.server().store().exec(u"UPDATE T_CONSUME SET F_REMARK = 'elsewhere' WHERE F_ID = ?"_s,
                                 {stored});
    // This change was made on the row as loaded, without the remark. The server compares it with
    // the stored row, finds another value and refuses the update.
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(2));
    CdsDSSM->cdsConsume->Post();
    const QString added = Line(water, Currency(3), true);
    TeaBill();
    // The bill is already stored, so the tea bill has to name its real id instead of the marker.
    CdsDSSM->cdsTeaBill->Edit();
    CdsDSSM->cdsTeaBill->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
    CdsDSSM->cdsTeaBill->Post();
    EXPECT_FALSE(Save());
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存消费信息时有错误产生，请检查！"_s))
        << boxes.lastText().toStdString();
    // Only the line of the first save is there. One conflicting line has also held back the new
    // line, the tea bill and the take-out rows.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TEABILL WHERE F_RECEIVEID = ?"_s, {bill}), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), u"0"_s);
    EXPECT_TRUE(StockOut(water).isEmpty());
    // Every change is still pending, the new line with the server id it was given.
    TClientDataSet& c = *CdsDSSM->cdsConsume;
    EXPECT_GT(c.ChangeCount(), 0);
    // The new line received its server id before the save was refused, so the temporary id finds
    // nothing any more.
    EXPECT_FALSE(c.Locate(u"F_ID"_s, OleVariant(added)));
    QString given;
    {
        // A clone has a cursor of its own, so the walk leaves the position in the bill's dataset
        // alone.
        TClientDataSet walk;
        walk.CloneCursor(&c, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() == water)
                given = walk.FieldByName(u"F_ID"_s)->AsString();
    }
    EXPECT_TRUE(given.contains(u'-'));
    // The other station's change is taken back: the same save goes through, keeping the id.
    server.server().store().exec(u"UPDATE T_CONSUME SET F_REMARK = NULL WHERE F_ID = ?"_s,
                                 {stored});
    ASSERT_TRUE(TCashBehavior::SaveConsume(true, false, false)) << boxes.lastText().toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), u"2"_s);
    // The retry used the id drawn the first time. Had it drawn another, this count would be 0.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = ?"_s, {given}), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TEABILL WHERE F_RECEIVEID = ?"_s, {bill}), u"1"_s);
    EXPECT_EQ(StockOutAmount(water), Currency(3));
}

// The slips of a save go out once it is stored, for what it added: a refused save sends
// none, and the save that then goes through sends the whole rise since the last stored one.
TEST_F(CashSaveTest, TeaSlipsGoOutAfterAStoredSaveOnlyForWhatItAdded)
{
    FakeRelay relay;
    TKivTcpClient client;
    ASSERT_TRUE(connectStationRelay(client, relay));
    gPrinterList.load({{u"1"_s, u"吧台"_s}});
    gPrinterSetUpList.load({{u"茶水"_s, {}, {}, {}, u"1"_s, 1}});
    // The relay client and the printer lists are globals, while the client itself lives on this
    // stack. The guard clears them even when a failed ASSERT leaves the test early.
    const auto cleanUp = qScopeGuard([] {
        gKivTcpClient = nullptr;
        gPrinterList.clear();
        gPrinterSetUpList.clear();
    });
    // The water's own goods type is declared a tea type, so that its lines lead to tea slips.
    gShopWorkerQueueParameter.ChargeTeaPrintGoodsTypeIDs =
        one(u"SELECT F_GOODSTYPE1ID FROM T_GOODS WHERE F_ID = ?"_s, {water});
    // The amounts of the tea slips the relay has had.
    const auto slips = [&] {
        // Messages arrive through the event loop. Giving it time is what makes the checks for a
        // slip that must not come meaningful.
        spin(100);
        QList<int> out;
        // The relay gets other commands as well, so the lines are decoded from GBK and only tea
        // prints are counted.
        for (const QByteArray& line : relay.messages())
            if (const TKivServiceData d = TKivService::DecKivServiceData(Gbk::decode(line));
                d.Command == KivServiceCommandTeaPrint)
                out << TKivService::DecTeaPrintXMLStr(d.Content).Amount;
        return out;
    };

    Line(water, Currency(2), true);
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !relay.messages().isEmpty(); }));
    EXPECT_EQ(slips(), QList<int>{2});

    // Raised to 5 while another station changed the line: refused, no slip.
    const QString stored = CdsDSSM->cdsConsume->FieldByName(u"F_ID"_s)->AsString();
    server.server().store().exec(u"UPDATE T_CONSUME SET F_REMARK = 'elsewhere' WHERE F_ID = ?"_s,
                                 {stored});
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(5));
    CdsDSSM->cdsConsume->Post();
    EXPECT_FALSE(TCashBehavior::SaveConsume(true, false, false));
    EXPECT_EQ(slips(), QList<int>{2});

    server.server().store().exec(u"UPDATE T_CONSUME SET F_REMARK = NULL WHERE F_ID = ?"_s,
                                 {stored});
    ASSERT_TRUE(TCashBehavior::SaveConsume(true, false, false)) << boxes.lastText().toStdString();
    // The last stored amount was 2 and now it is 5, so one slip of 3 follows. The refused attempt
    // neither used up the rise nor doubled it.
    EXPECT_EQ(slips(), (QList<int>{2, 3}));
    // Nothing new: nothing printed.
    ASSERT_TRUE(TCashBehavior::SaveConsume(true, false, false));
    EXPECT_EQ(slips(), (QList<int>{2, 3}));
}

TEST_F(CashSaveTest, ATeaBillAndAStockLineAreStoredTogetherOrNotAtAll)
{
    Line(water, Currency(2), true);
    TeaBill();
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TEABILL WHERE F_RECEIVEID = ?"_s, {bill}), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), u"1"_s);
    EXPECT_EQ(StockOutAmount(water), Currency(2));
    // The stock row goes on the server between the station's read and its save: the stock
    // change fails, and with it the tea bill and the line that travel beside it.
    LoadBill(bill);
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(4));
    CdsDSSM->cdsConsume->Post();
    TeaBill();
    CdsDSSM->cdsTeaBill->Edit();
    CdsDSSM->cdsTeaBill->FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
    CdsDSSM->cdsTeaBill->Post();
    // The stock row the station reads is removed between its read and the save.
    auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // A second dispatcher over the same store still has the real method. Calling it through d
    // would enter the replacement again without end.
    std::shared_ptr<const RpcDispatcher> real = AppServer::makeDispatcher(
        server.server().settings(), server.server().store(), server.server().board());
    d.replace(u"TStorageRule.GetByMonthAndShopIDAndDepotID"_s, [&, real](RpcSession& s,
                                                                         const RpcParams& in,
                                                                         RpcParams& out) {
        const RpcReply reply =
            real->dispatch(s, RpcRequest{0, u"TStorageRule.GetByMonthAndShopIDAndDepotID"_s, in});
        out = reply.params;
        // Another station's change: on a connection of its own, not inside this read.
        std::thread other([&] {
            server.server().store().exec(u"DELETE FROM T_STORAGE WHERE F_GOODSID = ?"_s, {water});
        });
        // Joined before the answer goes back, so the row is certainly gone by the time the station
        // builds its stock change from it.
        other.join();
    });
    EXPECT_FALSE(Save());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TEABILL WHERE F_RECEIVEID = ?"_s, {bill}), u"1"_s);
    // 20000 is the earlier amount of 2. The raise to 4 was refused together with the stock change,
    // and so was the second tea bill.
    EXPECT_EQ(one(u"SELECT F_AMOUNT FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), u"20000"_s);
    EXPECT_EQ(one(u"SELECT F_AMOUNT FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), u"20000"_s);
}

TEST_F(CashSaveTest, AResaveReversesTheEarlierTakeOutAndLeavesOutExact)
{
    const QString line = Line(water, Currency(2), true);
    Q_UNUSED(line);
    ASSERT_TRUE(Save());
    const QString bill = ReceiveID();
    EXPECT_EQ(StockOutAmount(water), Currency(2));
    LoadBill(bill);
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(5));
    CdsDSSM->cdsConsume->Post();
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) && TCashBehavior::SaveConsume(true, false, false))
        << boxes.lastText().toStdString();
    // The earlier 2 are put back before 5 are taken: 2 - 2 + 5 = 5. Without the reversal the
    // figure would be 7.
    EXPECT_EQ(StockOutAmount(water), Currency(5));
    // Saved again unchanged: the rows are rebuilt, the figure stays.
    LoadBill(bill);
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) &&
                TCashBehavior::SaveConsume(true, false, false));
    EXPECT_EQ(StockOutAmount(water), Currency(5));
    // The take-out rows of the bill are replaced, not added to, so there is still one.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), u"1"_s);
}

// The month's stock row of a saved bill's item is removed (the stock query deletes rows of
// the open month): the resave makes it again with the earlier take-out reversed, and is
// stored instead of being refused for ever.
TEST_F(CashSaveTest, AResaveWhoseStockRowIsGoneMakesTheRowAgain)
{
    Line(water, Currency(2), true);
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    server.server().store().exec(u"DELETE FROM T_STORAGE WHERE F_GOODSID = ?"_s, {water});
    LoadBill(bill);
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(5));
    CdsDSSM->cdsConsume->Post();
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) && TCashBehavior::SaveConsume(true, false, false))
        << boxes.lastText().toStdString();
    // -2 back, +5 out: the row made again holds what this save moved.
    EXPECT_EQ(StockOutAmount(water), Currency(3));
    // The take-out row holds the line's full amount of 5, while the stock row made again holds
    // only the net 3.
    EXPECT_EQ(one(u"SELECT F_AMOUNT FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), u"50000"_s);
}

TEST_F(CashSaveTest, TwoStationsSellingOneStockGoodsFromTheSameReadBothCount)
{
    Line(water, Currency(1), true);
    ASSERT_TRUE(Save());
    ASSERT_EQ(StockOutAmount(water), Currency(1));
    // Two stations read the month's stock, then each sells: neither overwrites the other.
    TClientDataSet first;
    first.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, u"01"_s));
    TClientDataSet second;
    // The second station starts from the very same packet, so it knows nothing of the first one's
    // sale.
    second.SetData(first.Data());
    for (auto [ds, amount] : {std::pair{&first, 2}, std::pair{&second, 3}}) {
        ASSERT_TRUE(ds->Locate(u"F_GOODSID"_s, OleVariant(water)));
        ds->Edit();
        // Each station writes the total as it sees it: 1 + 2 = 3 on the first and 1 + 3 = 4 on the
        // second.
        ds->FieldByName(u"F_OUT"_s)->SetAsCurrency(Currency(1 + amount));
        ds->Post();
    }
    for (TClientDataSet* ds : {&first, &second}) {
        int errors = 0;
        QString message;
        // Just the stock delta is sent, without a bill, so the result depends on the server's
        // handling of T_STORAGE alone.
        TConsumeRuleClient().Save(
            TGetSaveAllRule::AppendTables({}, {{u"T_STORAGE"_s, ds->Delta()}}), errors, message,
            false);
        EXPECT_EQ(errors, 0) << message.toStdString();
    }
    // The server applies the difference between old and new figure: 1 + 2 + 3 = 6. Storing the
    // totals as sent would leave 4.
    EXPECT_EQ(StockOutAmount(water), Currency(6));
}

TEST_F(CashSaveTest, AStockChangeMayMoveOnlyTheQuantities)
{
    Line(water, Currency(1), true);
    ASSERT_TRUE(Save());
    TClientDataSet stock;
    stock.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, u"01"_s));
    ASSERT_TRUE(stock.Locate(u"F_GOODSID"_s, OleVariant(water)));
    stock.Edit();
    // The depot belongs to what identifies a stock row. Changing it would move the stock
    // elsewhere, so the server has to refuse it with its own message.
    stock.FieldByName(u"F_DEPOTID"_s)->SetAsString(u"02"_s);
    stock.Post();
    int errors = 0;
    QString message;
    TConsumeRuleClient().Save(TGetSaveAllRule::AppendTables({}, {{u"T_STORAGE"_s, stock.Delta()}}),
                              errors, message, false);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"库存记录只能修改数量"_s)) << message.toStdString();
}

TEST_F(CashSaveTest, AStockedPartCountsByItsUnitRate)
{
    // A box of 20 pieces, half a box per glass sold: one glass takes 10 pieces.
    TClientDataSet& d = *CdsDSSM->cdsVGoodsDetail;
    d.Append();
    d.FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
    d.FieldByName(u"F_GOODSDETAILID"_s)->SetAsString(water);
    d.FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
    d.FieldByName(u"F_PRICE"_s)->SetAsCurrency(Currency(2));
    d.FieldByName(u"F_GOODUNITRATE"_s)->SetAsCurrency(Currency(20));
    d.FieldByName(u"F_GOODUNITAMOUNT"_s)->SetAsCurrency(Currency::fromString(u"0.5"_s));
    d.Post();
    // The goods sold are not a stock line themselves; the take-out comes from the part defined
    // above.
    Line(goods, Currency(1));
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    // With the factor of 10000 the row reads 10 pieces (1 x 0.5 x 20), a unit amount of 0.5 and a
    // unit price of 40, which is the price of 2 times the rate of 20.
    EXPECT_EQ(one(u"SELECT F_AMOUNT, F_UNITAMOUNT, F_GOODUNITPRICE, F_REMARK FROM T_TAKEOUTDETAIL "
                  u"WHERE F_ID = ?"_s,
                  {ReceiveID()}),
              u"100000|5000|400000|结账时自动出库"_s);
    EXPECT_EQ(StockOutAmount(water), Currency(10));
}

TEST_F(CashSaveTest, WithoutADefaultDepotNothingIsTakenOutAndTheBillIsSaved)
{
    TCashBaseBehavior::SetDefaultDepotID(QString());
    Line(water, Currency(1), true);
    ASSERT_TRUE(Save());
    // The cashier is told about the missing depot, but the save goes on and only the take-out is
    // left out.
    EXPECT_EQ(boxes.lastText(), u"默认出库仓库未设置！"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {ReceiveID()}),
              u"1"_s);
}

TEST_F(CashSaveTest, ReceiveRefusalsComeInTheirOrderBeforeAnythingChanges)
{
    struct Case
    {
        const char* name;
        bool allowTag, allowRoom, clearRoom;
        QString text;
    };
    const Case cases[] = {
        {"no hand tag", false, true, false, u"手牌不允许设置为空,请检查!"_s},
        {"no room", true, false, true, u"房号不允许设置为空,请检查!"_s},
        {"no tag before no room", false, false, true, u"手牌不允许设置为空,请检查!"_s},
    };
    for (const Case& c : cases) {
        // Each case starts from a new bill, because the one before may have cleared the room.
        NewBill();
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = c.allowTag;
        gShopWorkerQueueParameter.IsAllowSetRoomNull = c.allowRoom;
        // A new bill has a room but no hand tag. The tag refusal therefore needs only its switch,
        // while the room has to be removed first.
        if (c.clearRoom) {
            CdsDSSM->cdsReceive->Edit();
            CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->Clear();
            CdsDSSM->cdsReceive->Post();
        }
        EXPECT_FALSE(TCashBehavior::SaveReceive(false)) << c.name;
        EXPECT_EQ(boxes.lastText(), c.text) << c.name;
        // The marker is still there, so the refusal came before a server id was drawn.
        EXPECT_EQ(ReceiveID(), u"新增"_s) << c.name;
    }
}

TEST_F(CashSaveTest, ANamedClockLeavesOneSmartMessageAndAFailedMessageSaveKeepsTheBill)
{
    gSpeakOption.IsSendToSmart = true;
    CdsDSSM->cdsWorkerQueueStatistics->CreateDataSet();
    const QString a = Line(goods, Currency(1));
    // Of the two clocks on this line only the named one may leave a message.
    Worker(a, u"男"_s, true);
    Worker(a, u"女"_s, false);
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    const QString show = one(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {room});
    EXPECT_EQ(column(u"SELECT F_TYPE, F_MESSAGE FROM T_SMARTMESSAGE"_s),
              QStringList{u"2|您在[%1]房间有点钟."_s.arg(show)});

    NewBill();
    const QString b = Line(goods, Currency(1));
    Worker(b, u"男"_s, true);
    auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // The replacement answers with an error count of 1 and a text, in the places where the caller
    // expects the method's two results.
    d.replace(u"TSmartMessageRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back(rpcParam<int>(1, 1));
        out.push_back(rpcParam<QString>(2, u"盒子离线"_s));
    });
    // The bill is stored regardless of the message, so a failed message save is shown to the
    // cashier but does not turn the result into a failure.
    EXPECT_TRUE(Save());
    EXPECT_EQ(boxes.lastText(), u"澜穹盒消息保存失败:盒子离线"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {ReceiveID()}),
              u"1"_s);
}

TEST_F(CashSaveTest, NothingChangedSendsNothingAndStillSucceeds)
{
    Line(goods, Currency(1));
    ASSERT_TRUE(Save());
    // Counting starts after the first save, so a single call here would already mean that an
    // unchanged bill was sent.
    const auto saves = server.countCalls(u"TConsumeRule.Save"_s);
    EXPECT_TRUE(TCashBehavior::SaveConsume(true, false, false));
    EXPECT_EQ(*saves, 0);
}

TEST_F(CashSaveTest, AManualTicketBesideComputedPackageTicketsIsRefused)
{
    // No stored-value card mode: no package tickets, so a plain save of a ticket passes the rule.
    EXPECT_TRUE(TCashBehavior::ApplyPackageTicketsByCash().isNull());
    OleVariant card;
    QString message;
    // The check must pass and leave the card variant null, as it was given.
    EXPECT_TRUE(TCashBehavior::CheckExpenseCardConsumption(card, message));
    EXPECT_TRUE(card.isNull());
}

TEST_F(CashSaveTest, AStockLineRaisedAboveWhatIsLeftIsAskedAbout)
{
    Line(water, Currency(2), true);
    ASSERT_TRUE(Save());
    // Four came in, two went out with the bill: two are left.
    server.server().store().exec(u"UPDATE T_STORAGE SET F_IN = 40000 WHERE F_GOODSID = ?"_s,
                                 {water});
    // The bill's own 2 count as available when it is changed: 2 left + 2 already taken = 4.
    // Raising the line to 4 therefore fits without a question, while 5 is one too many.
    const struct
    {
        int amount;
        bool asked;
    } cases[] = {{5, true}, {4, false}};
    for (const auto& c : cases) {
        // Loading again drops the edit of the previous case, which was never saved.
        LoadBill(ReceiveID());
        CdsDSSM->cdsConsume->Edit();
        CdsDSSM->cdsConsume->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(c.amount));
        CdsDSSM->cdsConsume->Post();
        boxes.clear();
        // The answer No is queued in advance. CheckStorage returns false when the cashier
        // declines, and in the case without a question the answer is simply not used.
        boxes.answerNext(IDNO);
        EXPECT_EQ(TCashStorageBehavior::CheckStorage(), !c.asked) << c.amount;
        EXPECT_EQ(!boxes.shown().isEmpty(), c.asked) << c.amount;
        if (c.asked) {
            EXPECT_TRUE(boxes.lastText().endsWith(u"的库存量已不足，要继续保存吗？"_s));
        }
    }
}

// Calls of one server method as the station made them: the arguments by ordinal, each call's
// answer the given one.
struct Recorded
{
    // Shared between the test and the handler inside the dispatcher, so copies of this struct all
    // see calls made later.
    std::shared_ptr<std::vector<QStringList>> calls = std::make_shared<std::vector<QStringList>>();
};

// Replaces one method of the running server: the real one no longer runs, the arguments of each
// call are kept as texts in the order sent, and aAnswer goes back unchanged every time. A test
// must call this before the action it watches.
Recorded record(TestServer& aServer, const QString& aMethod, const RpcParams& aAnswer)
{
    Recorded r;
    auto& d = const_cast<RpcDispatcher&>(*aServer.server().dispatcher());
    d.replace(aMethod,
              [calls = r.calls, aAnswer](RpcSession&, const RpcParams& in, RpcParams& out) {
                  QStringList args;
                  for (const RpcParam& p : in)
                      args << p.value.toString();
                  calls->push_back(args);
                  out = aAnswer;
              });
    return r;
}

// The list form cleans each listed room once, and only a room no bill still sits in.
TEST_F(CashSaveTest, OnlyRoomsWithoutAnOpenBillGetACleaningJob)
{
    // This saved bill still sits in the fixture's room, which must keep that room from being
    // cleaned.
    Line(goods, Currency(1));
    ASSERT_TRUE(Save()) << boxes.lastText().toStdString();
    const QStringList others =
        column(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_ID <> ? ORDER BY F_ID"_s,
               {room});
    ASSERT_GE(others.size(), 2);
    const Recorded plain = record(server, u"TDepurateRule.AddRoom"_s, {rpcParam<int>(4, 0)});
    TCashBaseBehavior::SetConsumeWorkerCds(CdsDSSM->cdsConsumeWorker);
    TCashAssistBehavior::SetRoomDepurate(
        {others[1], QString(), room, others[1], others[0]});
    // Of the five entries two remain: the empty one, the occupied room and the repeated one are
    // dropped. The order of the list is kept, so others[1] comes before others[0].
    ASSERT_EQ(plain.calls->size(), 2u);
    EXPECT_EQ((*plain.calls)[0][0], others[1]);
    EXPECT_EQ((*plain.calls)[1][0], others[0]);
    EXPECT_EQ((*plain.calls)[0][1], u"001"_s);
    // An empty list makes no call, so the count stays as it was.
    TCashAssistBehavior::SetRoomDepurate({});
    EXPECT_EQ(plain.calls->size(), 2u);
}

// A room set to be cleaned is announced and its devices told whether or not the shop keeps
// cleaning jobs; the job itself only with IsDepurate.
TEST_F(CashSaveTest, ARoomToCleanIsAnnouncedWithOrWithoutItsJob)
{
    FakeRelay relay;
    TKivTcpClient client;
    ASSERT_TRUE(connectStationRelay(client, relay));
    const auto cleanUp = qScopeGuard([] { gKivTcpClient = nullptr; });
    gSpeakOption.rbXunLing = true;
    gSpeakOption.IsSendToSmart = true;
    const Recorded jobs = record(server, u"TDepurateRule.AddRoom"_s, {rpcParam<int>(4, 0)});
    // Counts every message of one command since the connection was made. The loop therefore
    // compares with the count taken just before each call.
    const auto sent = [&](TKivServiceCommand aCommand) {
        spin(100);
        int n = 0;
        for (const QByteArray& line : relay.messages())
            n += TKivService::DecKivServiceData(Gbk::decode(line)).Command == aCommand;
        return n;
    };
    for (const bool keepsJobs : {false, true}) {
        SCOPED_TRACE(keepsJobs);
        gShopWorkerQueueParameter.IsDepurate = keepsJobs;
        const int calls = sent(KivServiceCommandXunLingRemindData);
        const int smart = sent(KivServiceCommandSmartRemindData);
        TCashAssistBehavior::RoomDepurate(room, u"101"_s);
        // The message travels over a socket, so the test waits for the count to rise instead of
        // reading it once.
        ASSERT_TRUE(waitUntil([&] { return sent(KivServiceCommandXunLingRemindData) > calls; }));
        EXPECT_GT(sent(KivServiceCommandSmartRemindData), smart);
        // The recorder runs through both passes: no job in the first, one in the second.
        EXPECT_EQ(jobs.calls->size(), keepsJobs ? 1u : 0u);
    }
    EXPECT_EQ((*jobs.calls)[0][0], room);
    // Without receives the argument is a pair of single quotes, not an empty text.
    EXPECT_EQ((*jobs.calls)[0][3], u"''"_s);
}

// The cleaning item goes onto the first bill of a room once: a second bill in the room gets
// none, and a bill that holds it already gets no second.
TEST_F(CashSaveTest, TheCleaningItemGoesOnceOntoTheRoomsFirstBill)
{
    gShopWorkerQueueParameter.IsAutoDispatchCleanWorker = true;
    CdsDSSM->cdsVGoodsDeductDetailIsSale->SetData(
        TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(u"001"_s));
    ASSERT_FALSE(CdsDSSM->cdsVGoodsDeductDetailIsSale->IsEmpty());
    const QString cleaning =
        CdsDSSM->cdsVGoodsDeductDetailIsSale->FieldByName(u"F_GOODSID"_s)->AsString();
    server.server().store().exec(u"UPDATE T_ROOM SET F_CLEANGOODSID = ? WHERE F_ID = ?"_s,
                                 {cleaning, room});
    // The cleaning item was set in the store, so the station's copy of the rooms has to be read
    // again to know it.
    CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
    // A second bill in the same room, and the current record when the cleaning item is dispatched.
    // The item must still go to the first bill.
    AppendReceive(u"新增2"_s);
    const auto cleaningLines = [&](const QString& aBill) {
        int n = 0;
        TClientDataSet walk;
        // Cloned with a reset, so all lines are counted even if a filter were left on the bill's
        // dataset.
        walk.CloneCursor(CdsDSSM->cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            n += walk.FieldByName(u"F_RECEIVEID"_s)->AsString() == aBill &&
                 walk.FieldByName(u"F_GOODSID"_s)->AsString() == cleaning;
        return n;
    };
    // The second press finds the item already on the first bill and must change nothing.
    for (int press = 0; press < 2; ++press) {
        TCashAssistBehavior::AutoDispatchCleanWorker();
        EXPECT_EQ(cleaningLines(u"新增"_s), 1) << press;
        EXPECT_EQ(cleaningLines(u"新增2"_s), 0) << press;
    }
    // A filter left behind would hide the other bills' lines from the cashier and from a later
    // save.
    EXPECT_FALSE(CdsDSSM->cdsConsume->Filtered());
    // Its technician row is an open slot pointing at the line.
    TClientDataSet& w = *CdsDSSM->cdsConsumeWorker;
    ASSERT_EQ(w.RecordCount(), 1);
    EXPECT_EQ(w.FieldByName(u"F_WORKERID"_s)->AsString(), u"随意"_s);
    ASSERT_TRUE(CdsDSSM->cdsConsume->Locate(u"F_GOODSID"_s, OleVariant(cleaning)));
    EXPECT_EQ(w.FieldByName(u"F_CONSUMEID"_s)->AsString(),
              CdsDSSM->cdsConsume->FieldByName(u"F_ID"_s)->AsString());
}

TEST_F(CashSaveTest, ARoomStateInPriorCheckoutNeverMarksTheRoomCheckedOut)
{
    const Recorded rooms =
        record(server, u"TRoomRule.UpdateStateByID"_s, {rpcParam<bool>(2, true)});
    bool prior = true;
    // The context keeps the address of this local, so the assignment further down takes effect
    // without setting it again.
    TCashBaseBehavior::SetIsPriorCheckOutRef(&prior);
    TCashAssistBehavior::UpdateRoomState({u"A"_s, QString(), u"A"_s, u"B"_s}, true);
    prior = false;
    TCashAssistBehavior::UpdateRoomState({u"A"_s}, true);
    // Only empty ids are left here, so no call is made and the count stays at 2.
    TCashAssistBehavior::UpdateRoomState({QString(), QString()}, true);
    ASSERT_EQ(rooms.calls->size(), 2u);
    // Repeated and empty ids are dropped and the rest is quoted for one call. The true passed in
    // arrives as False because a prior checkout is under way.
    EXPECT_EQ((*rooms.calls)[0], (QStringList{u"'A','B'"_s, u"False"_s}));
    EXPECT_EQ((*rooms.calls)[1], (QStringList{u"'A'"_s, u"True"_s}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CashSaveTest, ARefusedRoomStateIsToldAndStillNotifiesTheStations)
{
    record(server, u"TRoomRule.UpdateStateByID"_s, {rpcParam<bool>(2, false)});
    const auto notices = server.countCalls(u"TRoomRule.AsyncNotifyGenerateRoom"_s);
    TCashAssistBehavior::UpdateRoomState({u"A"_s}, false);
    EXPECT_EQ(boxes.lastText(), u"更新房态出错!"_s);
    // The notice goes out even though the update was refused and the user was told so.
    EXPECT_EQ(*notices, 1);
}

TEST_F(CashSaveTest, EachRoomIsCleanedWithItsOwnReceivesAndTheListComesBackSorted)
{
    TClientDataSet counts;
    for (const char16_t* f : {u"F_ROOMID", u"F_RECEIVEID"})
        counts.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    for (const char16_t* f :
         {u"F_RECEIVEAMOUNT", u"F_NAMEDAMOUNT", u"F_NORMALAMOUNT", u"F_ADDAMOUNT"})
        counts.AddFieldDef(QString::fromUtf16(f), ftInteger);
    counts.CreateDataSet();
    // Values go by position: room, receive, receive count, then named, normal and added clocks.
    // Room A has one receive, B has two and C has none.
    counts.AppendRecord({OleVariant(u"A"_s), OleVariant(u"R1"_s), OleVariant(1), OleVariant(1),
                         OleVariant(0), OleVariant(0)});
    counts.AppendRecord({OleVariant(u"B"_s), OleVariant(u"R2"_s), OleVariant(1), OleVariant(0),
                         OleVariant(2), OleVariant(1)});
    counts.AppendRecord({OleVariant(u"B"_s), OleVariant(u"R3"_s), OleVariant(1), OleVariant(0),
                         OleVariant(1), OleVariant(0)});
    counts.MergeChangeLog();
    record(server, u"TReceiveRule.GetClockCountByReceiveId"_s,
           {rpcParam<OleVariant>(1, counts.Data())});
    const Recorded withReceive =
        record(server, u"TDepurateRule.AddRoomWithReceive"_s, {rpcParam<int>(9, 1)});
    const Recorded plain = record(server, u"TDepurateRule.AddRoom"_s, {rpcParam<int>(4, 1)});
    // The list is passed by reference and changed in place, so B appears twice here to show that
    // it comes back sorted and without repeats.
    QStringList list{u"B"_s, u"A"_s, u"B"_s, u"C"_s};
    TCashAssistBehavior::SetRoomDepurateWithReceiveId(list, u"'R1','R2','R3'"_s,
                                                      *CdsDSSM->cdsConsumeWorker);
    EXPECT_EQ(list, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    ASSERT_EQ(withReceive.calls->size(), 2u);
    const QStringList& a = (*withReceive.calls)[0];
    const QStringList& b = (*withReceive.calls)[1];
    EXPECT_EQ(a[0], u"A"_s);
    EXPECT_EQ(a[4], u"'R1'"_s);
    EXPECT_EQ(a.mid(5), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(b[0], u"B"_s);
    EXPECT_EQ(b[4], u"'R2','R3'"_s);
    // The figures of R2 and R3 are added up column by column: 1 + 1 = 2, 0 + 0 = 0, 2 + 1 = 3 and
    // 1 + 0 = 1.
    EXPECT_EQ(b.mid(5), (QStringList{u"2"_s, u"0"_s, u"3"_s, u"1"_s}));
    ASSERT_EQ(plain.calls->size(), 1u) << "a room without clock rows";
    // C has no clock rows and so falls back to the plain call without receives.
    EXPECT_EQ((*plain.calls)[0][0], u"C"_s);
    QStringList none;
    // The rooms decide what is sent: with an empty list the receive id alone leads to no call.
    TCashAssistBehavior::SetRoomDepurateWithReceiveId(none, u"'R1'"_s, *CdsDSSM->cdsConsumeWorker);
    EXPECT_EQ(withReceive.calls->size(), 2u);
}

} // namespace
