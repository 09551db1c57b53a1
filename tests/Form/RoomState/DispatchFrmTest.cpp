/*
 * Checks how technicians are given out to rooms, first in the dispatch logic over small hand-made
 * lists, then through the two dialogs against the demo shop's server. The logic tests take their
 * queue and worker records from DfSources, and dfRows turns a selection into short texts to
 * compare. For the dialogs the fixture loads the shared lists and the board's own lists, and a
 * form reaches the board through the link() callback. The tests that save read the result back
 * from the store with SQL, so a dialog that reports success without writing would still fail.
 */
#include "RoomState/DispatchFrm.h"
#include "RoomState/DispatchLogic.h"
#include "RoomState/DispatchWorkerFrm.h"
#include "RoomState/RoomStateBoardLogic.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CashProLogic.h"
#include "CheckoutGateway.h"
#include "Currency.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct DfQueueRow
{
    const char16_t* archive;
    const char16_t* sex;
    // The codes as the tests below use them: 1 waiting, 2 on a clock, 3 hang tag, 4 stopped, 5
    // overtime.
    int state;
    const char16_t* headship = u"01";
};

// A row's place in the list becomes its F_CURRENTINDEX, counted from 1. AppendRecord fills by
// position, so its values must keep the order of the field definitions. The shown number is the
// archive id without its first letter: A101 becomes 101.
void dfQueue(TClientDataSet& ds, const QList<DfQueueRow>& rows)
{
    ds.Close();
    ds.FieldDefs().clear();
    for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_SEX", u"F_HEADSHIPID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_CURRENTINDEX", u"F_QUEUESTATE"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    ds.CreateDataSet();
    int i = 0;
    for (const DfQueueRow& r : rows)
        ds.AppendRecord({OleVariant(QString::fromUtf16(r.archive)),
                         OleVariant(QString::fromUtf16(r.archive).mid(1)),
                         OleVariant(QString::fromUtf16(r.sex)),
                         OleVariant(QString::fromUtf16(r.headship)), OleVariant(r.state),
                         OleVariant(++i), OleVariant(2)});
}

// Gives one text per row, worker|sex|named|auto. The walk uses a cloned cursor, so the current
// record of sel stays where the code under test left it.
QStringList dfRows(TClientDataSet& sel)
{
    QStringList out;
    TClientDataSet walk;
    walk.CloneCursor(&sel, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out << QStringList{walk.FieldByName(u"F_WORKERID"_s)->AsString(),
                           walk.FieldByName(u"F_SEX"_s)->AsString(),
                           walk.FieldByName(u"F_ISNAMED"_s)->AsString(),
                           walk.FieldByName(u"F_ISAUTO"_s)->AsString()}
                   .join(u'|');
    return out;
}

// The queue of headship 01: archive "A" + number; 104 on a hang tag, 105 stopped, 106 on a
// clock; the worker records also know 301 (正常) and 302 (离职) outside the queue.
struct DfSources
{
    // s points into these two datasets, so they must outlive it; a copied DfSources would still
    // point at the datasets of the first one.
    TClientDataSet queue, names;
    TDispatchSources s;
    DfSources()
    {
        dfQueue(queue, {{u"A101", u"女", 1}, {u"A102", u"女", 1}, {u"A103", u"男", 1},
                        {u"A104", u"女", 3}, {u"A105", u"女", 4}, {u"A106", u"女", 2},
                        {u"A107", u"女", 5}});
        names.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        names.AddFieldDef(u"F_STATE"_s, ftWideString, 10);
        names.AddFieldDef(u"F_SEX"_s, ftWideString, 10);
        names.CreateDataSet();
        // The records call all seven women, 103 too, while the queue has A103 as a man. A row that
        // comes out as 男 for A103 therefore took its sex from the queue.
        for (const char16_t* n : {u"101", u"102", u"103", u"104", u"105", u"106", u"107"})
            names.AppendRecord({OleVariant(QString::fromUtf16(n)), OleVariant(u"正常"_s),
                                OleVariant(u"女"_s)});
        names.AppendRecord({OleVariant(u"301"_s), OleVariant(u"正常"_s), OleVariant(u"男"_s)});
        names.AppendRecord({OleVariant(u"302"_s), OleVariant(u"离职"_s), OleVariant(u"女"_s)});
        s.QueueRows = &queue;
        s.QueueView = &queue;
        s.IsDynamicQueue = false;
        s.WorkerNames = &names;
        // 999 is the one number without an archive id, which makes it the unknown worker of the
        // tests.
        s.ArchivesOf = [](const QString& n) { return n == u"999"_s ? QString() : u"A"_s + n; };
        s.NumberOf = [](const QString& a) { return a.mid(1); };
    }
};

} // namespace

// A refusal keeps the rows parsed before it: 101/104 returns false, yet A101 stays selected. The
// message quotes the item as typed, 105+, while number holds the bare 105.
TEST(DispatchLogicTest, TypedNumbersBecomeRowsOfTheHeadship)
{
    struct Case
    {
        const char* name;
        QString text;
        bool ok;
        QStringList rows; // worker|sex|named|auto
        QString message;
        QString number;
    };
    // In 101/101+ the plus on the repeat marks the row already there as named. 106 has state 2,
    // which the queue pick passes over, but a typed number may have it. 301 is not queued, so its
    // sex comes from the worker record.
    const QList<Case> cases = {
        {"three numbers, the second named", u"101/102+/103"_s, true,
         {u"A101|女|0|0"_s, u"A102|女|1|0"_s, u"A103|男|0|0"_s}, {}, {}},
        {"an empty item is skipped", u"101//103/"_s, true, {u"A101|女|0|0"_s, u"A103|男|0|0"_s}, {}, {}},
        {"a number twice is one row", u"101/101+"_s, true, {u"A101|女|1|0"_s}, {}, {}},
        {"on a clock is accepted", u"106"_s, true, {u"A106|女|0|0"_s}, {}, {}},
        {"a hang tag is refused", u"101/104"_s, false, {u"A101|女|0|0"_s},
         u"您输入【104】的状态为：挂牌，请检查!"_s, u"104"_s},
        {"a stop tag is refused", u"105+"_s, false, {},
         u"您输入【105+】的状态为：停牌，请检查!"_s, u"105"_s},
        {"outside the queue, a normal worker record", u"301"_s, true, {u"A301|男|0|0"_s}, {}, {}},
        {"outside the queue, a worker who left", u"302"_s, false, {},
         u"您输入【302】的状态为：离职，请检查!"_s, u"302"_s},
        {"unknown", u"999"_s, false, {}, u"您输入【999】为无效工号，请检查!"_s, u"999"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh sources and a fresh list for each case keep one case's rows out of the next. sel
        // goes in without PrepareSelectList, so the parser has to lay out the list itself.
        DfSources src;
        TClientDataSet sel;
        QString message, number;
        EXPECT_EQ(TDispatchLogic::ParseWorkerNumbers(u"01"_s, c.text, src.s, sel, message, number),
                  c.ok);
        EXPECT_EQ(dfRows(sel), c.rows);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(number, c.number);
    }
    // Without the queue's lists there is nothing to check against.
    TClientDataSet sel;
    QString message, number;
    EXPECT_FALSE(TDispatchLogic::ParseWorkerNumbers(u"01"_s, u"101"_s, {}, sel, message, number));
    EXPECT_EQ(message, u"没有员工信息"_s);
}

TEST(DispatchLogicTest, CountsTakeWaitingTechniciansInOrderAndPlaceholdersForTheShortfall)
{
    // The picks below add up in one sel, so each call must respect what the earlier ones took. The
    // result is true only when enough real technicians were found.
    DfSources src;
    TClientDataSet sel;
    TDispatchLogic::PrepareSelectList(sel);
    // Three women asked, two waiting (101, 102) and one on overtime (107): the fixed queue
    // takes states 1 and 5 only.
    EXPECT_TRUE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"女"_s, sel, src.s, 3));
    // A103 is a man, and A104, A105 and A106 have states 3, 4 and 2, which leaves these three. The
    // last figure is 1 because the queue chose them, not a typed number.
    EXPECT_EQ(dfRows(sel), (QStringList{u"A101|女|0|1"_s, u"A102|女|0|1"_s, u"A107|女|0|1"_s}));
    // A fourth woman and any two: nobody is taken twice, the missing become placeholders.
    EXPECT_FALSE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"女"_s, sel, src.s, 1));
    EXPECT_FALSE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"随意"_s, sel, src.s, 2));
    // The three women are taken, so the fourth becomes the placeholder 女. Of the two for 随意, A103
    // is still waiting and the other becomes a placeholder named 随意.
    EXPECT_EQ(dfRows(sel).mid(3), (QStringList{u"女|女|0|1"_s, u"A103|男|0|1"_s,
                                               u"随意|随意|0|1"_s}));
    // The numbers come in the order of the list, and the placeholders are left out.
    EXPECT_EQ(TDispatchLogic::CollectAutoWorkerNumbers(sel, src.s), u"101/102/107/103"_s);
    // Asking for nobody succeeds and adds no row; a placeholder for a man would show up in the
    // list checked after the removal below.
    EXPECT_TRUE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"男"_s, sel, src.s, 0));
    // A technician the room refuses is passed over.
    TClientDataSet other;
    src.s.RefusedForRoom = [](const QString& a) { return a == u"A101"_s; };
    EXPECT_TRUE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"女"_s, other, src.s, 1));
    EXPECT_EQ(dfRows(other), QStringList{u"A102|女|0|1"_s});
    // The dynamic order is read as it comes, but it too passes over 104, 105 and 106.
    TClientDataSet dynamic;
    // The refusal is lifted first, or A101 would be missing from the dynamic pick as well.
    src.s.RefusedForRoom = {};
    src.s.IsDynamicQueue = true;
    EXPECT_FALSE(TDispatchLogic::PickWorkersFromQueue(u"01"_s, u"女"_s, dynamic, src.s, 5));
    // Five are asked and three can go, so two equal placeholders follow. Unlike technicians,
    // placeholders may repeat.
    EXPECT_EQ(dfRows(dynamic), (QStringList{u"A101|女|0|1"_s, u"A102|女|0|1"_s,
                                            u"A107|女|0|1"_s, u"女|女|0|1"_s, u"女|女|0|1"_s}));
    src.s.IsDynamicQueue = false;
    // Removing: automatic women only, then the whole headship.
    TDispatchLogic::DeleteSelectedWorkers(u"01"_s, u"女"_s, sel, true);
    // The placeholder 女 goes together with the three women, since its sex is 女 too. The
    // placeholder 随意 stays because its sex is 随意.
    EXPECT_EQ(dfRows(sel), (QStringList{u"A103|男|0|1"_s, u"随意|随意|0|1"_s}));
    TDispatchLogic::DeleteSelectedWorkers(u"01"_s, QString(), sel, false);
    EXPECT_TRUE(sel.IsEmpty());
    // Level 3 is the third bit, whose value is 4.
    EXPECT_EQ(TDispatchLogic::LevelBits(3), 4);
    // The empty parts between and after the slashes are not counted, just as the parser skips
    // them.
    EXPECT_EQ(TDispatchLogic::ItemCount(u"101//102+/"_s), 2);
}

TEST(DispatchWorkerLogicTest, AnEntryWarnsOfSexHeadshipAndASecondUse)
{
    DfSources src;
    TClientDataSet sel;
    // The item W1 now holds A101, so the same technician on another item is a second use.
    TDispatchWorkerLogic::NoteSelected(sel, u"W1"_s, u"A101"_s, u"01"_s, u"女"_s);
    struct Case
    {
        // consumeWorker is the item being filled in, itemSex and headship are what that item asks
        // for, and archive and sex belong to the technician entered.
        QString itemSex, headship, consumeWorker, archive, sex;
        QStringList warnings;
    };
    // A101 brings a warning for W2, because W1 holds it, but not for W1 itself, so entering the
    // same number again on an item is no second use. A106 is on no item here; its state 2 in the
    // queue is enough for the warning.
    const QList<Case> cases = {
        {u"随意"_s, u"01"_s, u"W2"_s, u"A103"_s, u"男"_s, {}},
        {u"女"_s, u"01"_s, u"W2"_s, u"A103"_s, u"男"_s, {u"性别不符合"_s}},
        {u"女"_s, u"02"_s, u"W2"_s, u"A102"_s, u"女"_s, {u"职务不符合"_s}},
        {u"女"_s, u"01"_s, u"W2"_s, u"A101"_s, u"女"_s, {u"该员工已在上钟或待上钟状态"_s}},
        {u"女"_s, u"01"_s, u"W1"_s, u"A101"_s, u"女"_s, {}},
        {u"女"_s, u"01"_s, u"W2"_s, u"A106"_s, u"女"_s, {u"该员工已在上钟或待上钟状态"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDispatchWorkerLogic::EntryWarnings(c.itemSex, c.headship, c.consumeWorker,
                                                      c.archive, c.sex, src.queue, sel),
                  c.warnings)
            << c.archive.toStdString() << " for " << c.consumeWorker.toStdString();
    // One room, or each room once (1 and 10 apart) for the kinds of several rooms.
    TClientDataSet items;
    for (const char16_t* f : {u"F_ROOMID", u"F_WORKERID", u"F_CONSUMEWORKERID"})
        items.AddFieldDef(QString::fromUtf16(f), ftWideString, 10);
    items.CreateDataSet();
    // Room 1 comes twice with room 10 between, so grouping must not depend on neighbouring rows.
    // W4 has no technician yet and must not be called.
    for (const auto& [room, worker, id] :
         {std::tuple{u"1", u"101", u"W1"}, std::tuple{u"10", u"102", u"W2"},
          std::tuple{u"1", u"103", u"W3"}, std::tuple{u"10", u"", u"W4"}})
        items.AppendRecord({OleVariant(QString::fromUtf16(room)),
                            OleVariant(QString::fromUtf16(worker)),
                            OleVariant(QString::fromUtf16(id))});
    const auto several = TDispatchWorkerLogic::RoomsToCall(items, u"按顺序派工"_s, u"9"_s);
    // The entries are indexed next, so a wrong size has to end the test here.
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[0], (std::pair{u"1"_s, QStringList{u"W1"_s, u"W3"_s}}));
    EXPECT_EQ(several[1], (std::pair{u"10"_s, QStringList{u"W2"_s}}));
    // This kind calls the room passed in, 9, although no item carries that room.
    const auto one = TDispatchWorkerLogic::RoomsToCall(items, u"按房间派工"_s, u"9"_s);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].first, u"9"_s);
}

// ---- the window against the demo shop's server

class DispatchFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes first because the rule clients below fetch their lists from this server.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Kept so that TearDown can put the global record back for the tests that follow.
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The hook captures this, so TearDown has to clear it before the fixture is gone.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsVGoodsDeductDetailIsSale->SetData(
            TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(u"001"_s));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsWorkerNameList->SetData(TWorkerRuleClient().GetWorkerList(true));
        CdsDSSM->cdsHeadShip->SetData(THeadShipRuleClient().GetByQueue(true, false));
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
        // The board's lists: its rooms and the queue of the demo shop.
        logic.cdsRoom.AddFieldDef(u"F_ROOMSHOWID"_s, ftWideString, 10);
        logic.cdsRoom.AddFieldDef(u"F_ROOMID"_s, ftWideString, 10);
        logic.cdsRoom.AddFieldDef(u"F_ShopID"_s, ftWideString, 10);
        logic.cdsRoom.CreateDataSet();
        QSqlQuery rooms = store().exec(u"SELECT F_SHOWID, F_ID FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        // Each room is listed with both its shown number and its system id: the form is given the
        // first, the bills in the store carry the second.
        while (rooms.next())
            logic.cdsRoom.AppendRecord({OleVariant(rooms.value(0).toString()),
                                        OleVariant(rooms.value(1).toString()),
                                        OleVariant(u"001"_s)});
        logic.cdsHandBrand.SetData(THandBrandRuleClient().GetByShopIDForSearch(u"001"_s));
        logic.cdsHeadShipTmp.SetData(BaseDSSM->cdsT_HEADSHIP->Data());
        loadQueue();
        // Takes the first room, by shown number, without an open bill, where open means that the
        // checkout id is null or empty. The pair holds the shown number and then the system id.
        // With no such room both stay empty, which the tests that dispatch to it check first.
        freeRoom = [this] {
            QSqlQuery q = store().exec(
                u"SELECT m.F_SHOWID, m.F_ID FROM T_ROOM m WHERE m.F_SHOPID = '001' AND NOT EXISTS "
                u"(SELECT 1 FROM T_RECEIVE r WHERE r.F_ROOMID = m.F_ID AND "
                u"(r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')) ORDER BY m.F_SHOWID"_s);
            return q.next() ? std::pair{q.value(0).toString(), q.value(1).toString()}
                            : std::pair<QString, QString>{};
        }();
    }
    // The modules are released while the server's pool is still installed; the pool goes last.
    void TearDown() override
    {
        TClassicCashierGateway::Close();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    // Copies the queue table into the board's two lists, which do not follow later changes in the
    // store. A test that alters T_WORKERQUEUE has to call this again.
    void loadQueue()
    {
        QSqlQuery q = store().exec(
            u"SELECT q.F_WORKERID, w.F_SEX, q.F_HEADSHIPID, q.F_WORKERSTATE FROM T_WORKERQUEUE q "
            u"JOIN T_WORKER w ON w.F_ARCHIVESID = q.F_WORKERID WHERE q.F_SHOPID = '001' "
            u"ORDER BY q.F_HEADSHIPID, q.F_CURRENTINDEX"_s);
        // Closing and clearing the old definitions lets a second call build the lists anew instead
        // of adding the fields twice.
        for (TClientDataSet* ds : {&logic.cdsVWorkerQueueTmp, &logic.cdsVWorkerQueueClone}) {
            ds->Close();
            ds->FieldDefs().clear();
            for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_SEX", u"F_HEADSHIPID"})
                ds->AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
            ds->AddFieldDef(u"F_WORKERSTATE"_s, ftInteger);
            ds->CreateDataSet();
        }
        while (q.next()) {
            const QString archive = q.value(0).toString();
            // Both lists get the same rows in the same order, by headship and then by place in the
            // queue.
            for (TClientDataSet* ds : {&logic.cdsVWorkerQueueTmp, &logic.cdsVWorkerQueueClone})
                ds->AppendRecord({OleVariant(archive),
                                  OleVariant(FindWorkerIDByArchivesID(archive)),
                                  OleVariant(q.value(1).toString()),
                                  OleVariant(q.value(2).toString()),
                                  OleVariant(q.value(3).toInt())});
        }
    }
    // The link points at the fixture's own logic, so what a form selects can be read from
    // logic.cdsSelectWorker. Redraws are just counted.
    TDispatchBoardLink link()
    {
        TDispatchBoardLink l;
        l.Logic = &logic;
        l.CurShopId = u"001"_s;
        l.DrawGrid = [this] { ++draws; };
        return l;
    }
    Store& store() { return server.server().store(); }
    // Returns the first column of the result, one text per row; a NULL comes back as an empty
    // text.
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TRoomStateBoardLogic logic;
    int draws = 0;
    std::pair<QString, QString> freeRoom;
};


// "派工" on a free room: two typed technicians (one named) and one woman from the queue become
// three lines of a new bill, each with its technician; the board's marks are drawn meanwhile.
TEST_F(DispatchFormTest, AFreeRoomGetsTwoTypedAndOneQueuedTechnicianInANewBill)
{
    ASSERT_FALSE(freeRoom.first.isEmpty());
    RecordingMessageBox box;
    TDispatchForm form;
    form.Board = [this] { return link(); };
    form.resize(460, 600);
    form.edtRoomID->setText(freeRoom.first);
    form.SetHeadShipText(u"足疗技师"_s);
    form.PresetGoods(u"0001"_s);
    // The shown number 1001 stands for archive id 001-0001 and 1004 for 001-0004. The plus makes
    // the second one named.
    form.edtWorkerId->setText(u"1001/1004+"_s);
    form.edtFemale->setText(u"1"_s);
    form.show();
    ASSERT_TRUE(form.RefreshDispatchList(u"女"_s));
    // The typed technicians come first. The woman from the queue is 001-0007, as nobody already in
    // the list is taken again; her last figure marks her as automatic.
    EXPECT_EQ(dfRows(logic.cdsSelectWorker),
              (QStringList{u"001-0001|女|0|0"_s, u"001-0004|女|1|0"_s, u"001-0007|女|0|1"_s}));
    // This field names just the queue's choice, while the total below counts the typed ones as
    // well: 2 + 1 = 3.
    EXPECT_EQ(form.edtAutoWorkId->text(), u"1007"_s);
    EXPECT_EQ(form.lblTotalAmount->text(), u"总派工数:3"_s);
    EXPECT_GT(draws, 0);
    saveScreenshot(form, u"DispatchForm"_s);
    form.SaveDispatch();
    EXPECT_EQ(form.result(), QDialog::Accepted) << box.lastText().toStdString();
    // The form was given the shown number, but the bill is found by the system id. The room had no
    // open bill before, so the one found here is new.
    const QStringList bills = column(
        u"SELECT F_ID FROM T_RECEIVE WHERE F_ROOMID = ? AND (F_CHECKOUTID IS NULL OR "
        u"F_CHECKOUTID = '')"_s,
        {freeRoom.second});
    ASSERT_EQ(bills.size(), 1);
    EXPECT_EQ(column(u"SELECT w.F_WORKERID || '|' || w.F_ISNAMED FROM T_CONSUMEWORKER w JOIN "
                     u"T_CONSUME c ON c.F_ID = w.F_CONSUMEID WHERE c.F_RECEIVEID = ? "
                     u"ORDER BY w.F_WORKERID"_s,
                     {bills.first()}),
              (QStringList{u"001-0001|0"_s, u"001-0004|1"_s, u"001-0007|0"_s}));
    // Three technicians mean three lines of the item, not one line with an amount of 3.
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND F_GOODSID = '0001'"_s,
                     {bills.first()}),
              QStringList{u"3"_s});
}

// On a 1366x768 screen the goods list never pushes 确定 off the bottom, and Enter walks the
// inputs in use on to 确定, where the next Enter dispatches.
TEST_F(DispatchFormTest, TheDialogStaysOnTheScreenWithItsListAndEnterGoesOnToConfirm)
{
    ASSERT_FALSE(freeRoom.first.isEmpty());
    RecordingMessageBox box;
    TDispatchForm form;
    form.Board = [this] { return link(); };
    form.edtRoomID->setText(freeRoom.first);
    form.SetHeadShipText(u"足疗技师"_s);
    form.show();
    // Position and focus are settled only once the window is really on the screen, and the checks
    // below depend on both.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.edtGoodsNew->setFocus();
    QTest::keyClicks(form.edtGoodsNew, u"0001"_s);
    // If the list had not opened, the size checks below would pass without testing anything.
    ASSERT_TRUE(form.grdGoodsList->isVisible());
    const QRect screen = form.screen()->availableGeometry();
    // frameGeometry includes the title bar and the border, and availableGeometry leaves out the
    // space the desktop keeps for itself.
    EXPECT_LE(form.frameGeometry().bottom(), screen.bottom()) << form.frameGeometry().height();
    // The button's rectangle is mapped into the form's coordinates, so a button cut off at an edge
    // fails too.
    EXPECT_TRUE(
        form.rect().contains(QRect(form.bbtnOK->mapTo(&form, QPoint()), form.bbtnOK->size())));
    saveScreenshot(form, u"DispatchForm-goods"_s);
    // Enter takes the goods and must close the list again.
    QTest::keyClick(form.edtGoodsNew, Qt::Key_Return);
    EXPECT_FALSE(form.grdGoodsList->isVisible());
    EXPECT_LE(form.frameGeometry().bottom(), screen.bottom());
    form.edtWorkerId->setFocus();
    QTest::keyClicks(form.edtWorkerId, u"1001"_s);
    QTest::keyClick(form.edtWorkerId, Qt::Key_Return);
    // The focus must have moved here by the Enter above; the next key is sent to the button
    // directly and would not show a wrong focus.
    ASSERT_EQ(QApplication::focusWidget(), form.bbtnOK);
    QTest::keyClick(form.bbtnOK, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted) << box.lastText().toStdString();
}

// Asked for more women than wait: Yes keeps the waiting ones and a placeholder, No takes the
// automatic women back and sets the count to 0.
TEST_F(DispatchFormTest, MoreWomenThanWaitAskAndKeepPlaceholdersOnlyOnYes)
{
    // Everyone else in headship 01 gets a hang tag, so exactly two technicians can be taken and a
    // request for three falls one short.
    store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_SHOPID = '001' AND "
                 u"F_HEADSHIPID = '01' AND F_WORKERID NOT IN ('001-0001', '001-0004')"_s);
    loadQueue();
    RecordingMessageBox box;
    TDispatchForm form;
    form.Board = [this] { return link(); };
    form.SetHeadShipText(u"足疗技师"_s);
    form.PresetGoods(u"0001"_s);
    form.edtFemale->setText(u"3"_s);
    // The answer has to be set before the call, because the question is asked inside it.
    box.answerNext(IDYES);
    EXPECT_TRUE(form.RefreshDispatchList(u"女"_s));
    EXPECT_EQ(box.lastText(), u"您输入女足疗技师上钟人数大于待钟人数\r是否继续？"_s);
    EXPECT_EQ(dfRows(logic.cdsSelectWorker),
              (QStringList{u"001-0001|女|0|1"_s, u"001-0004|女|0|1"_s, u"女|女|0|1"_s}));
    box.answerNext(IDNO);
    // The count is still 3, so the question comes again. On No the rows kept by the earlier Yes
    // are removed too, which leaves the list empty.
    EXPECT_FALSE(form.RefreshDispatchList(u"女"_s));
    EXPECT_TRUE(logic.cdsSelectWorker.IsEmpty());
    EXPECT_EQ(form.edtFemale->text(), u"0"_s);
}

TEST_F(DispatchFormTest, ABillCheckedOutMeanwhileIsNotWrittenTo)
{
    QString bill;
    {
        // The bill is saved with one line while still open; leaving the block drops the logic
        // object, and just the bill's id is kept.
        TCashProLogic open;
        open.NewBill(freeRoom.second, QString());
        open.AppendConsume(u"0001"_s, Currency(100), Currency(1));
        ASSERT_TRUE(open.SaveReceiveAndConsume().Saved);
        bill = open.ReceiveID();
    }
    ASSERT_FALSE(bill.isEmpty());
    // Counted before the dispatch, so the last check can tell that no line was added.
    const QString lines =
        column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}).value(0);
    // The checkout is written directly to the store, so the form gets no notice of it and must
    // find out when it saves.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'CK1' WHERE F_ID = ?"_s, {bill});
    RecordingMessageBox box;
    TDispatchForm form;
    form.Board = [this] { return link(); };
    form.SetReceiveID(bill);
    form.SetHeadShipText(u"足疗技师"_s);
    form.PresetGoods(u"0001"_s);
    form.edtRoomID->setText(freeRoom.first);
    form.edtWorkerId->setText(u"1001"_s);
    form.SaveDispatch();
    EXPECT_EQ(box.lastText(), u"接待单【"_s + bill + u"】已经结账, 请开新单!"_s);
    // Refusing must also leave the dialog unaccepted, so its caller does not take the dispatch as
    // done.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}).value(0),
              lines);
}

// The smart dispatch: an unknown number is named and emptied, "随意" takes anybody, a second
// use warns; OK gives both items out in one save.
TEST_F(DispatchFormTest, TheSmartDispatchChecksEachEntryAndSavesAllAtOnce)
{
    ASSERT_FALSE(freeRoom.first.isEmpty());
    // A bill on the free room with two items waiting: one for a woman, one for anybody.
    {
        TCashProLogic bill;
        bill.NewBill(freeRoom.second, QString());
        // Where a technician's id would stand, the item gets the wanted sex, 女 or 随意.
        for (const QString& sex : {u"女"_s, u"随意"_s})
            bill.AppendWorker(bill.AppendConsume(u"0001"_s, Currency(100), Currency(1)), u"01"_s,
                              sex, false);
        ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved);
    }
    TClientDataSet items;
    QSqlQuery q = store().exec(
        u"SELECT w.F_ID, w.F_CONSUMEID, w.F_WORKERID, w.F_HEADSHIPID FROM T_CONSUMEWORKER w JOIN "
        u"T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE r.F_ROOMID = ? ORDER BY w.F_WORKERID"_s,
        {freeRoom.second});
    for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_NAME", u"F_ROOMID", u"F_WORKERID",
                              u"F_SEX", u"F_HEADSHIPID", u"f_headshipname", u"F_GOODSID"})
        items.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
    items.AddFieldDef(u"F_WALKTHROUGHINDEX"_s, ftInteger);
    items.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    items.CreateDataSet();
    int n = 0;
    // The joined row is rearranged here: the technician row's id goes to F_CONSUMEWORKERID and the
    // line's id to F_ID. The stored F_WORKERID still holds the wanted sex, so it fills F_SEX,
    // while the dialog's own F_WORKERID starts empty. The walk index becomes 100 for the first
    // item and 200 for the second.
    while (q.next())
        items.AppendRecord({OleVariant(q.value(1).toString()), OleVariant(q.value(0).toString()),
                            OleVariant(u"足疗"_s), OleVariant(freeRoom.second), OleVariant(QString()),
                            OleVariant(q.value(2).toString()), OleVariant(q.value(3).toString()),
                            OleVariant(u"足疗技师"_s), OleVariant(u"0001"_s), OleVariant(++n * 100),
                            OleVariant()});
    // The query takes in any bill of the room, so this makes sure that just the two new items were
    // found.
    ASSERT_EQ(items.RecordCount(), 2);
    RecordingMessageBox box;
    TDispatchWorkerForm form;
    form.Board = [this] { return link(); };
    form.SetDispatchKind(u"按房间派工"_s);
    form.SetRoomCaption(u"房间【"_s + freeRoom.first + u"】"_s);
    form.setProperty("FRoomSysID", freeRoom.second);
    form.LoadData(items.Data(), true);
    form.LoadWorkerQueue(logic.cdsVWorkerQueueTmp.Data());
    // The selection must have its fields before the form takes it over.
    TDispatchLogic::PrepareSelectList(logic.cdsSelectWorker);
    form.LoadSelectWorker(logic.cdsSelectWorker);
    form.resize(720, 420);
    form.show();

    EXPECT_FALSE(form.WorkerEntered(0, u"9999"_s));
    EXPECT_EQ(box.lastText(), u"您输入的[9999]员工编号不存在，请检查！"_s);
    // WorkerRecNo counts from 1 and the grid's rows from 0, so both mean the first row.
    EXPECT_EQ(form.WorkerRecNo, 1);
    EXPECT_EQ(form.grdDispatch->view()->currentIndex().row(), 0) << "the cursor stays";
    // Cleared so that the next check sees only boxes from the entry that follows.
    box.clear();
    // Row 0 waits for a woman, row 1 for anybody.
    EXPECT_TRUE(form.WorkerEntered(0, u"1007"_s));
    EXPECT_TRUE(box.shown().isEmpty());
    // 1007 is already on row 0, so the second use brings up the question, and No refuses the entry
    // without dropping the row.
    box.answerNext(IDNO);
    EXPECT_FALSE(form.WorkerEntered(1, u"1007"_s));
    EXPECT_EQ(box.lastText(), u"该员工已在上钟或待上钟状态\r是否继续？"_s);
    EXPECT_EQ(form.cdsDispatchWorker.RecordCount(), 2);
    EXPECT_TRUE(form.WorkerEntered(1, u"1010"_s));
    // The second field is the sex the item asked for, not the technician's own, hence 随意 for
    // 001-0010. The refused 1007 has left no second row.
    EXPECT_EQ(dfRows(logic.cdsSelectWorker), (QStringList{u"001-0007|女|0|1"_s,
                                                          u"001-0010|随意|0|1"_s}));
    saveScreenshot(form, u"DispatchWorkerForm"_s);
    form.bbtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted) << box.lastText().toStdString();
    // The ids now stand where 女 and 随意 were, and there are still two rows, so the waiting items
    // were filled in rather than new ones added.
    EXPECT_EQ(column(u"SELECT w.F_WORKERID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
                     u"c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "
                     u"r.F_ROOMID = ? ORDER BY w.F_WORKERID"_s,
                     {freeRoom.second}),
              (QStringList{u"001-0007"_s, u"001-0010"_s}));
    // The save also moves the technician in the queue table to state 2, on a clock.
    EXPECT_EQ(column(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = '001-0007'"_s),
              QStringList{u"2"_s});
}
