/*
 * Calls the receive and consumption rules of a running test server through RPC proxies, both
 * look-ups and saves, and checks the outcome directly in the server's store. A save is prepared as
 * a station would do it: a client data set is filled from a read, edited locally, and its delta is
 * sent. Refused saves are followed by counts that show nothing was written, and several tests then
 * repeat the call with acceptable input. The fixture's few receives are opened at different times,
 * which matters because many expected lists also fix the order of rows.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "catalogue/Catalogue.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

const QString kBillShop = u"001"_s;
const QString kBillRoom1 = u"0010001"_s;
const QString kBillRoom2 = u"0010002"_s;
const QString kBillTag1 = u"00100001"_s;
const QString kBillWorker1 = u"001-0001"_s;

// Keeps the order of the packet, and the callers compare without sorting, so the order of rows is
// part of what they expect.
QStringList billIdsOf(const OleVariant& packet)
{
    TClientDataSet ds;
    ds.SetData(packet);
    QStringList ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(u"F_ID")->AsString();
    return ids;
}

// The server on SQLite or PostgreSQL with shop 001 of the demo chain and,
// in it, the bills of the look-ups: R1 and R2 open in room 101 (group G1,
// R1 also on hand tag 001 with a line served by worker 001-0001), R3 checked
// out in room 102.
class BillRulesTest : public DialectServerTest
{
protected:
    // Returns early when the base class has skipped the test, since a skip there does not end this
    // function.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
        // R1 opens at 9:00, R2 at 9:10 and R3 at 8:00. Results with more than one receive follow
        // these times, so changing one reorders the expected lists.
        bill(u"R1"_s, kBillRoom1, kBillTag1, u"G1"_s, QTime(9, 0));
        bill(u"R2"_s, kBillRoom1, {}, u"G1"_s, QTime(9, 10));
        bill(u"R3"_s, kBillRoom2, {}, {}, QTime(8, 0), u"K3"_s);
        line(u"C11"_s, u"R1"_s);
        technician(u"W11"_s, u"C11"_s, u"R1"_s, kBillWorker1);
    }

    Store& store() { return server->server().store(); }
    // Gives the first column of the first row, or an invalid QVariant when there is none. Such a
    // value converts to an empty text or to 0, so a check for emptiness does not prove that the
    // row exists.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Table and condition become part of the statement text and must be fixed text from the test;
    // values belong in binds. Without a condition the whole table is counted.
    int count(const QString& table, const QString& where = u"1 = 1"_s,
              const QVariantList& binds = {})
    {
        return value(u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + where, binds).toInt();
    }
    // Amounts are bound in the form the dialect's driver wants. The text must be a valid amount,
    // as the result of parsing is used unchecked.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }

    // Tag, group and checkout are stored as NULL when empty, so a receive is open, ungrouped or
    // without a tag by having no value there. The number of guests is fixed at 1.
    void bill(const QString& id, const QString& room, const QString& tag, const QString& join,
              const QTime& opened, const QString& checkout = {})
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_JOINID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
                     u"VALUES (?, ?, ?, ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
                     {id, kBillShop, room, tag.isEmpty() ? QVariant() : QVariant(tag),
                      join.isEmpty() ? QVariant() : QVariant(join),
                      QDateTime(QDate::currentDate(), opened), money("0"),
                      checkout.isEmpty() ? QVariant() : QVariant(checkout)});
    }
    // The amount is 1, so price and collected sum are the same figure, 98 unless a test passes
    // another.
    void line(const QString& id, const QString& receive, const char* price = "98")
    {
        store().exec(
            u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
            u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) "
            u"VALUES (?, ?, '0003', ?, ?, ?, 'admin', ?)"_s,
            {id, receive, money("1"), money(price), money(price), Clock::currentDateTime()});
    }
    // The receive id is stored here as well as on the consumption line. Whoever moves a line to
    // another receive has to change both, which the transfer test relies on.
    void technician(const QString& id, const QString& consume, const QString& receive,
                    const QString& worker)
    {
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                     u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1')"_s,
                     {id, consume, receive, worker, money("1"), money("1")});
    }

    // Owned by the fixture because the proxies in the test bodies hold just a raw pointer to it.
    std::unique_ptr<RpcClient> conn;
};

// One table covers the look-ups by id, room, hand tag, group and technician. R3 is the probe:
// reads of open receives must not return it, reads by plain id must.
TEST_P(BillRulesTest, LookUpsSeeOpenReceivesOnlyWhereTheirNameSaysSo)
{
    TReceiveRuleClient r(conn.get());
    const QStringList open{u"R1"_s, u"R2"_s};
    const QStringList none;
    // The two kind numberings differ: GetNotCheckOutByPriorType takes 1 room, 2 tag, 3 group, 4
    // receive, 5 technician, while FindReceive takes 0 receive or group, 1 room, 2 tag, 3
    // technician. GetByIDs on 'R1','R3' returns R3 first, since it was opened at 8:00 and R1 at
    // 9:00; the order of the list given does not count.
    const struct
    {
        const char* what;
        // The reads are stored as lambdas and run in the loop below, so r has to outlive the
        // table.
        std::function<OleVariant()> read;
        QStringList ids;
    } cases[] = {
        {"GetByID open", [&] { return r.GetByID(u"R1"_s); }, {u"R1"_s}},
        {"GetByID checked out", [&] { return r.GetByID(u"R3"_s); }, {u"R3"_s}},
        {"GetByIDByCheckout", [&] { return r.GetByIDByCheckout(u"R3"_s); }, {u"R3"_s}},
        {"GetByIDs of one", [&] { return r.GetByIDs(u"'R1'"_s); }, {u"R1"_s}},
        {"GetByIDs", [&] { return r.GetByIDs(u"'R1','R3'"_s); }, {u"R3"_s, u"R1"_s}},
        {"GetNotCheckOut", [&] { return r.GetNotCheckOut(kBillShop); }, open},
        {"GetNotCheckOutPart", [&] { return r.GetNotCheckOutPart(kBillShop); }, open},
        {"GetNotCheckOutAndJoin", [&] { return r.GetNotCheckOutAndJoin(kBillShop); }, open},
        {"two open in one room", [&] { return r.GetNotCheckOutRoom(kBillShop, kBillRoom1); }, open},
        {"checked-out room", [&] { return r.GetNotCheckOutRoom(kBillShop, kBillRoom2); }, none},
        {"hand tag", [&] { return r.GetNotCheckOutHandBrand(kBillShop, kBillTag1); }, {u"R1"_s}},
        {"NotCheckOutID open only", [&] { return r.GetNotCheckOutID(kBillShop, u"R3"_s, false); },
         none},
        {"NotCheckOutID any",
         [&] { return r.GetNotCheckOutID(kBillShop, u"R3"_s, true); },
         {u"R3"_s}},
        {"group", [&] { return r.GetNotCheckOutJoinID(kBillShop, u"G1"_s, false); }, open},
        {"no group", [&] { return r.GetNotCheckOutJoinID(kBillShop, {}, true); }, none},
        {"kind 1 room", [&] { return r.GetNotCheckOutByPriorType(kBillShop, kBillRoom1, 1); },
         open},
        {"kind 2 tag",
         [&] { return r.GetNotCheckOutByPriorType(kBillShop, kBillTag1, 2); },
         {u"R1"_s}},
        {"kind 3 group", [&] { return r.GetNotCheckOutByPriorType(kBillShop, u"G1"_s, 3); }, open},
        {"kind 4 receive",
         [&] { return r.GetNotCheckOutByPriorType(kBillShop, u"R1"_s, 4); },
         {u"R1"_s}},
        {"kind 4 checked out", [&] { return r.GetNotCheckOutByPriorType(kBillShop, u"R3"_s, 4); },
         none},
        {"kind 5 technician",
         [&] { return r.GetNotCheckOutByPriorType(kBillShop, kBillWorker1, 5); },
         {u"R1"_s}},
        {"find 0 receive", [&] { return r.FindReceive(u"R1"_s, 0); }, {u"R1"_s}},
        {"find 0 group", [&] { return r.FindReceive(u"G1"_s, 0); }, open},
        {"find 0 checked out", [&] { return r.FindReceive(u"R3"_s, 0); }, {u"R3"_s}},
        {"find 1 room", [&] { return r.FindReceive(kBillRoom1, 1); }, open},
        {"find 2 tag", [&] { return r.FindReceive(kBillTag1, 2); }, {u"R1"_s}},
        {"find 3 technician", [&] { return r.FindReceive(kBillWorker1, 3); }, {u"R1"_s}},
        {"-1", [&] { return r.GetByID(u"-1"_s); }, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(billIdsOf(c.read()), c.ids) << c.what;

    EXPECT_TRUE(r.CheckNotCheckOutByPriorType(kBillShop, kBillRoom1, 1));
    EXPECT_FALSE(r.CheckNotCheckOutByPriorType(kBillShop, kBillRoom2, 1));
    EXPECT_TRUE(r.CheckIsCheckOutByReceiveId(u"R3"_s));
    EXPECT_FALSE(r.CheckIsCheckOutByReceiveId(u"R1"_s));
    // The quote is never closed. The list is refused with an error instead of being read as R1.
    EXPECT_THROW(r.GetByIDs(u"'R1"_s), EKivException);
}

TEST_P(BillRulesTest, AReceiveHasEveryFieldOfTheStationsLayoutAndItsPaymentGroup)
{
    TReceiveRuleClient r(conn.get());
    TClientDataSet ds;
    // No receive has the id -1. The packet comes back without rows but with its columns, which
    // makes it usable as an empty layout.
    ds.SetData(r.GetByID(u"-1"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    const CatalogueDataSet* layout = Catalogue::instance().find(u"TCdsDSSM"_s, u"cdsReceive"_s);
    // The loop below dereferences the layout, so the test has to stop here if the catalogue does
    // not know it.
    ASSERT_TRUE(layout);
    for (const CatalogueField* f : layout->dataFields())
        EXPECT_TRUE(ds.FindField(f->name)) << f->name.toStdString();
    // Written straight to the store after the fixture was built, to show that the value travels
    // through the read and not just the column.
    store().exec(u"UPDATE T_RECEIVE SET F_PAYID = 'P1' WHERE F_ID = 'R1'"_s);
    ds.SetData(r.GetByID(u"R1"_s));
    EXPECT_EQ(ds.FieldByName(u"F_PAYID")->AsString(), u"P1"_s);

    ds.SetData(r.GetNotCheckOutRoomAddFlag(kBillShop, kBillRoom1));
    // R1 and R2 are both open in room 101. The count is checked first because the loop would pass
    // without looking at anything if there were no rows.
    ASSERT_EQ(ds.RecordCount(), 2);
    for (ds.First(); !ds.Eof(); ds.Next())
        EXPECT_EQ(ds.FieldByName(u"F_FLAG")->AsInteger(), 0);
}

TEST_P(BillRulesTest, ConsumptionReadsOfABillOrAFew)
{
    // A stopped clock on R1 that points to C11 through F_DELAYID. It is added here and not in
    // SetUp, as other tests count on R1 having a single line.
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_DELAYID, F_USERID) "
                 u"VALUES ('C1S', 'R1', 'StopClock', 'C11', 'admin')"_s);
    TConsumeRuleClient c(conn.get());
    const QStringList none;
    // GetByReceiveID returns the stopped clock along with the ordinary line.
    // GetStopConsumeByAutoID is given a receive id, R1, and not the id of a line. R3 in the list
    // of bills adds nothing, because it has no technician lines.
    const struct
    {
        const char* what;
        std::function<OleVariant()> read;
        QStringList ids;
    } cases[] = {
        {"lines of a bill", [&] { return c.GetByReceiveID(u"R1"_s); }, {u"C11"_s, u"C1S"_s}},
        {"one line", [&] { return c.GetConsumeByAutoID(u"C11"_s); }, {u"C11"_s}},
        {"listed lines", [&] { return c.GetConsumeByAutoIDS(u"'C11'"_s); }, {u"C11"_s}},
        {"lines of bills", [&] { return c.GetInReceiveID(u"'R2','R1'"_s); }, {u"C11"_s, u"C1S"_s}},
        {"stopped clocks", [&] { return c.GetStopConsumeByAutoID(u"R1"_s); }, {u"C1S"_s}},
        {"technicians of a bill",
         [&] { return c.GetConsumeWorkerByRecieveID(u"R1"_s); },
         {u"W11"_s}},
        {"one technician line", [&] { return c.GetConsumeWorkerByAutoID(u"W11"_s); }, {u"W11"_s}},
        {"listed technician lines",
         [&] { return c.GetConsumeWorkerByAutoIDS(u"'W11'"_s); },
         {u"W11"_s}},
        {"technicians of bills",
         [&] { return c.GetConsumeWorkerInRecieveID(u"'R1','R3'"_s); },
         {u"W11"_s}},
        {"technicians of a room",
         [&] { return c.GetRoomHaveHeadShipWorker(kBillRoom1); },
         {u"W11"_s}},
        {"room without bills", [&] { return c.GetRoomHaveHeadShipWorker(kBillRoom2); }, none},
    };
    for (const auto& k : cases)
        EXPECT_EQ(billIdsOf(k.read()), k.ids) << k.what;

    TClientDataSet ds;
    ds.SetData(c.GetVConsumeWorkerInRecieveID(u"'R1'"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_GOODSID")->AsString(), u"0003"_s);
    EXPECT_FALSE(ds.FieldByName(u"F_GOODSNAME")->AsString().isEmpty());
    // The view translates ids into what people see: worker 001-0001 is shown as 1001.
    EXPECT_EQ(ds.FieldByName(u"F_WORKERSHOWID")->AsString(), u"1001"_s);
}

// A change of no rows, for the tables of a set that a save leaves alone.
OleVariant billNoChange()
{
    // The column just gives the data set a layout. No row is added, so the delta carries no
    // change.
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.CreateDataSet();
    return ds.Delta();
}

TEST_P(BillRulesTest, AConsumptionSetFailsWholeWhenAnotherStationChangedItsTechnicianLine)
{
    TConsumeRuleClient c(conn.get());
    TReceiveRuleClient r(conn.get());
    // These copies are read before the other station's change. Their deltas carry the old values
    // along with the new ones, and the old values are how the server can notice that a row has
    // changed meanwhile.
    TClientDataSet lines, workers, receive;
    lines.SetData(c.GetByReceiveID(u"R1"_s));
    workers.SetData(c.GetConsumeWorkerByRecieveID(u"R1"_s));
    receive.SetData(r.GetByID(u"R1"_s));
    ASSERT_EQ(lines.RecordCount(), 1);
    ASSERT_EQ(workers.RecordCount(), 1);
    // Edit works on the current row, which is the single row checked above.
    lines.Edit();
    lines.FieldByName(u"F_PRICE")->SetAsCurrency(*Currency::parse(u"128"_s));
    lines.Post();
    // Besides the changed line the set also gets a new one, so the later checks cover an insert as
    // well as updates.
    lines.Append();
    lines.FieldByName(u"F_ID")->SetAsString(u"C12"_s);
    lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
    lines.FieldByName(u"F_GOODSID")->SetAsString(u"0001"_s);
    lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
    lines.Post();
    workers.Edit();
    workers.FieldByName(u"F_WORKERID")->SetAsString(u"001-0002"_s);
    workers.Post();
    receive.Edit();
    receive.FieldByName(u"F_REMARK")->SetAsString(u"加钟"_s);
    receive.Post();
    // The tables are told apart by position: lines first, technician lines second, the receive
    // fifth. A delta in another place would be meant for another table.
    const OleVariant set = TGetSaveAllRule::GetConsume(
        lines.Delta(), workers.Delta(), billNoChange(), billNoChange(), receive.Delta(),
        billNoChange(), billNoChange(), billNoChange(), billNoChange(), billNoChange(),
        billNoChange(), billNoChange(), billNoChange());
    TClientDataSet rows;
    rows.SetData(set);
    // Tables without a change still take up a row, so thirteen arguments give thirteen rows.
    ASSERT_EQ(rows.RecordCount(), 13);

    // Another station gives the technician line to someone else meanwhile.
    store().exec(u"UPDATE T_CONSUMEWORKER SET F_WORKERID = '001-0003' WHERE F_ID = 'W11'"_s);
    // At this point the store has worker 001-0003 on W11, while the delta in the set still expects
    // 001-0001 there.
    int errors = 0;
    QString message;
    c.Save(set, errors, message, false);
    EXPECT_GT(errors, 0);
    EXPECT_TRUE(message.startsWith(u"记录已被其他用户修改或删除"_s)) << message.toStdString();
    // The new line C12 had no conflict of its own, yet it must not be there. The price of C11 and
    // the remark of R1 are checked for the same reason: one conflict undoes the whole set.
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    // Read back through the driver, because the stored form of an amount depends on the dialect;
    // comparing the parsed amounts avoids that difference.
    EXPECT_EQ(
        *store().driver().readMoney(value(u"SELECT F_PRICE FROM T_CONSUME WHERE F_ID = 'C11'"_s)),
        *Currency::parse(u"98"_s));
    EXPECT_TRUE(value(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = 'R1'"_s).toString().isEmpty());

    // Read again, the same change goes in whole.
    workers.SetData(c.GetConsumeWorkerByRecieveID(u"R1"_s));
    // SetData has replaced the old copy together with its pending edit, so the worker must be set
    // again. The lines and the receive were not changed by the other station, and their pending
    // deltas are sent as they are.
    workers.Edit();
    workers.FieldByName(u"F_WORKERID")->SetAsString(u"001-0002"_s);
    workers.Post();
    c.Save(TGetSaveAllRule::GetConsume(lines.Delta(), workers.Delta(), {}, {}, receive.Delta(), {},
                                       {}, {}, {}, {}, {}, {}, {}),
           errors, message, false);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // C11 and the newly inserted C12.
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 2);
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'W11'"_s).toString(),
              u"001-0002"_s);
}

TEST_P(BillRulesTest, AConsumptionSetWritesOnlyItsOwnTables)
{
    // The set is built by hand with one row for a table: its name and its encoded delta. This
    // allows a table name that a consumption save does not accept.
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    TClientDataSet intruders;
    intruders.AddFieldDef(u"F_ID"_s, ftString, 20);
    intruders.CreateDataSet();
    // An appended record appears in the delta as an insert, so applying it would add a user.
    intruders.AppendRecord({OleVariant(u"intruder"_s)});
    set.AppendRecord({OleVariant(u"T_USER"_s),
                      OleVariant(DataPacketCodec::encode(*intruders.Delta().packet()))});
    // Counted beforehand because the demo data may bring users of its own.
    const int users = count(u"T_USER"_s);
    int errors = 0;
    QString message;
    TConsumeRuleClient(conn.get()).Save(set.Data(), errors, message, true);
    EXPECT_EQ(errors, 1);
    // The message says that a consumption save cannot modify table T_USER, so the refusal has to
    // name the table.
    EXPECT_EQ(message, u"消费保存不能修改表 T_USER"_s);
    EXPECT_EQ(count(u"T_USER"_s), users);
}

TEST_P(BillRulesTest, DeletingAnOpenReceiveTakesItsLinesTeaBillsAndGratisLines)
{
    // With C11 and W11 from the fixture, R1 now has a row in each of the four tables that depend
    // on a receive.
    store().exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_SHOPID) VALUES ('B1', 'R1', ?)"_s,
                 {kBillShop});
    store().exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID) VALUES ('G1', 'R1')"_s);
    TReceiveRuleClient r(conn.get());
    // Deletes the row in a local copy and returns the delta. Nothing changes on the server until
    // that delta is handed to a save.
    const auto deleting = [&](const QString& id) {
        TClientDataSet ds;
        ds.SetData(r.GetByID(id));
        ds.Delete();
        return ds.Delta();
    };
    // The record of the deletion that the last save sends along. It ends up in
    // T_SYN_RECEIVEACTION.
    TClientDataSet action;
    action.AddFieldDef(u"F_ID"_s, ftString, 20);
    action.AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    action.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    action.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    action.CreateDataSet();
    action.AppendRecord({OleVariant(u"001-181"_s), OleVariant(u"R1"_s), OleVariant(u"删除接待单"_s),
                         OleVariant(kBillShop)});
    // Starts at -1, so a call that never sets the number cannot pass for a success with 0 errors.
    int errors = -1;
    QString message;

    // A checked-out receive is a bill: refused, nothing gone.
    r.SaveByDeleteNew({}, deleting(u"R3"_s), {}, {}, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"接待单[R3]已经结账, 不能删除"_s);
    // The card deletion names the receives its delta removes.
    r.DeleteByExpenseCard(u"'R2'"_s, {}, deleting(u"R1"_s), {}, {}, errors, message);
    // The list names R2 while the delta deletes R1. The mismatch is refused, and the counts below
    // show that both receives are still there.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"T_RECEIVE"_s), 3);
    EXPECT_EQ(count(u"T_CONSUME"_s), 1);

    r.SaveByDeleteNew({}, deleting(u"R1"_s), {}, action.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"T_RECEIVE"_s, u"F_ID = 'R1'"_s), 0);
    // The tables can be expected to be completely empty because R1 was the one receive with
    // dependent rows.
    for (const QString& table :
         {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s, u"T_TEABILL"_s, u"T_GRATISTCONSUME"_s})
        EXPECT_EQ(count(table), 0) << table.toStdString();
    EXPECT_EQ(count(u"T_SYN_RECEIVEACTION"_s, u"F_RECEIVEID = 'R1'"_s), 1);
    // Three receives less R1; R2 and R3 are untouched.
    EXPECT_EQ(count(u"T_RECEIVE"_s), 2);
}

TEST_P(BillRulesTest, ATransferDeletesTheSourcesItLeftEmpty)
{
    // R2 needs two lines so that one can move while the other stays. C21 has a technician and C22
    // has none, which exercises both outcomes of the technician search in move.
    line(u"C21"_s, u"R2"_s);
    line(u"C22"_s, u"R2"_s);
    technician(u"W21"_s, u"C21"_s, u"R2"_s, kBillWorker1);
    TConsumeRuleClient c(conn.get());
    // Moves the given lines of R2 (and their technician lines) to R1.
    const auto move = [&](const QStringList& ids, const QString& from) {
        // Read afresh on each call, so a refused or finished transfer leaves no old edits behind
        // for the next one.
        TClientDataSet lines, workers;
        lines.SetData(c.GetByReceiveID(u"R2"_s));
        workers.SetData(c.GetConsumeWorkerByRecieveID(u"R2"_s));
        for (const QString& id : ids) {
            // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only be
            // used where the function returns void.
            EXPECT_TRUE(lines.Locate(u"F_ID"_s, OleVariant(id)));
            lines.Edit();
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
            lines.FieldByName(u"F_TURNREMARK")->SetAsString(u"原接待单:R2 - 101/"_s);
            lines.Post();
            // A technician line has its own receive id and must follow its consumption line. A
            // line without a technician has nothing to change here.
            if (workers.Locate(u"F_CONSUMEID"_s, OleVariant(id))) {
                workers.Edit();
                workers.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
                workers.Post();
            }
        }
        int errors = -1;
        QString message;
        // The third argument lists the receives to be deleted once they are empty, in quotes; left
        // out, the source is kept.
        c.SaveTurnData(lines.Delta(), workers.Delta(), from, u"R1"_s, errors, message);
        return std::pair(errors, message);
    };
    // Part of the lines, yet the source listed: refused whole.
    auto [errors, message] = move({u"C21"_s}, u"'R2'"_s);
    EXPECT_EQ(errors, 1);
    // C22 would still be on R2, so R2 cannot be deleted. The message says that the receive still
    // has consumption, and C21 stays on R2 as well.
    EXPECT_EQ(message, u"接待单[R2]仍有消费,不能删除"_s);
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R2'"_s), 2);
    // Part of the lines: the source stays with the rest.
    std::tie(errors, message) = move({u"C21"_s}, {});
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R2'"_s), 1);
    // W11, which was on R1 from the start, and W21, which moved with C21.
    EXPECT_EQ(count(u"T_CONSUMEWORKER"_s, u"F_RECEIVEID = 'R1'"_s), 2);
    // The rest: the emptied source goes.
    std::tie(errors, message) = move({u"C22"_s}, u"'R2'"_s);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // C11 of R1 itself and then C21 and C22 from the two transfers.
    EXPECT_EQ(count(u"T_CONSUME"_s, u"F_RECEIVEID = 'R1'"_s), 3);
    EXPECT_EQ(count(u"T_RECEIVE"_s, u"F_ID = 'R2'"_s), 0);
}

TEST_P(BillRulesTest, GroupsTakeBareIdsAndGroupNumbersQuotedOnes)
{
    TReceiveRuleClient r(conn.get());
    // Open and without a group, so the number it gets later can only come from the calls below.
    bill(u"R4"_s, kBillRoom2, {}, {}, QTime(9, 30));
    QString message;
    EXPECT_FALSE(r.GroupReceive(u"'R4','R1'"_s, u"admin"_s, kBillShop, message));
    // GroupReceive takes the quotes as part of the id, and the message repeats them.
    // UpdateJoinIDByReceiveIDs further down expects the quotes.
    EXPECT_EQ(message, u"接待单['R4']不存在"_s);
    EXPECT_FALSE(r.GroupReceive(u"R4,R3"_s, u"admin"_s, kBillShop, message));
    EXPECT_EQ(message, u"接待单[R3]已经结账"_s);
    // R1's group number is taken.
    EXPECT_TRUE(r.GroupReceive(u"R4,R1"_s, u"admin"_s, kBillShop, message))
        << message.toStdString();
    // R2 was in G1 already, and R4 joins it by taking over the number of R1.
    EXPECT_EQ(billIdsOf(r.GetNotCheckOutJoinID(kBillShop, u"G1"_s, true)),
              (QStringList{u"R1"_s, u"R2"_s, u"R4"_s}));

    // R3 is checked out, and one such receive makes the update fail. R4 is accepted in the next
    // call.
    EXPECT_FALSE(r.UpdateJoinIDByReceiveIDs(u"'R4','R3'"_s, u"G9"_s, kBillShop));
    EXPECT_TRUE(r.UpdateJoinIDByReceiveIDs(u"'R4','R2'"_s, u"G9"_s, kBillShop));
    EXPECT_EQ(billIdsOf(r.GetNotCheckOutJoinID(kBillShop, u"G9"_s, true)),
              (QStringList{u"R2"_s, u"R4"_s}));
    // Without a number among them, a new one of the shop.
    bill(u"R5"_s, kBillRoom2, {}, {}, QTime(9, 40));
    bill(u"R6"_s, kBillRoom2, {}, {}, QTime(9, 50));
    // The blank after the comma is accepted and does not become part of the second id.
    EXPECT_TRUE(r.GroupReceive(u"R5, R6"_s, u"admin"_s, kBillShop, message));
    const QString join = value(u"SELECT F_JOINID FROM T_RECEIVE WHERE F_ID = 'R5'"_s).toString();
    EXPECT_TRUE(join.startsWith(kBillShop));
    // A generated number starts with the shop's id and has at most ten characters in total.
    EXPECT_LE(join.size(), 10);
    EXPECT_EQ(value(u"SELECT F_JOINID FROM T_RECEIVE WHERE F_ID = 'R6'"_s).toString(), join);
}

TEST_P(BillRulesTest, ADeletedReceiveIsKeptInTheBackupWithItsLines)
{
    TReceiveRuleClient r(conn.get());
    // Three refusals come first: a delete type other than 删除, a checked-out receive given to the
    // call for open ones, and an open receive given to the call for checked-out ones. The record
    // counts below also show that they left no copies.
    EXPECT_FALSE(
        r.DeleteNotCheckoutBusinessDataToBackup(kBillShop, u"R1"_s, u"admin"_s, u"作废"_s, 2));
    EXPECT_FALSE(
        r.DeleteNotCheckoutBusinessDataToBackup(kBillShop, u"R3"_s, u"admin"_s, u"删除"_s, 2));
    EXPECT_FALSE(
        r.DeleteCheckoutBusinessDataToBackup(kBillShop, u"R1"_s, u"admin"_s, u"删除"_s, 2));
    EXPECT_TRUE(
        r.DeleteNotCheckoutBusinessDataToBackup(kBillShop, u"R1"_s, u"admin"_s, u"删除"_s, 2));
    // With kind 4 the id is that of a technician line, with kind 2 that of a receive. W11 was
    // already copied along with R1, so it is now in the backup twice.
    EXPECT_TRUE(
        r.DeleteNotCheckoutBusinessDataToBackup(kBillShop, u"W11"_s, u"admin"_s, u"删除"_s, 4));

    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd");
    TClientDataSet receives, lines, workers;
    receives.SetData(r.GetBuckupBusinessDataReceive(kBillShop, day, day));
    lines.SetData(r.GetBuckupBusinessDataConsume(kBillShop, day, day));
    workers.SetData(r.GetBuckupBusinessDataConsumeWorker(kBillShop, day, day));
    ASSERT_EQ(receives.RecordCount(), 1);
    ASSERT_EQ(lines.RecordCount(), 1);
    // One copy made with R1 and one made by itself.
    ASSERT_EQ(workers.RecordCount(), 2);
    EXPECT_EQ(receives.FieldByName(u"F_ID")->AsString(), u"R1"_s);
    EXPECT_EQ(receives.FieldByName(u"F_ROOMSHOWID")->AsString(), u"101"_s);
    EXPECT_EQ(receives.FieldByName(u"F_DELETE_TYPE")->AsString(), u"删除"_s);
    // Copies are linked by the ids of the copies: the line refers to the F_DELETEID of the
    // receive's copy, not just to R1.
    EXPECT_EQ(lines.FieldByName(u"F_RECEIVEID_DELETEID")->AsString(),
              receives.FieldByName(u"F_DELETEID")->AsString());
    EXPECT_EQ(lines.FieldByName(u"F_PRICE")->AsString(), u"98"_s);
    // The line's technician line names the line's copy; the one copied on its
    // own names none.
    workers.First();
    EXPECT_EQ(workers.FieldByName(u"F_CONSUMEID_DELETEID")->AsString(),
              lines.FieldByName(u"F_DELETEID")->AsString());
    workers.Next();
    EXPECT_TRUE(workers.FieldByName(u"F_CONSUMEID_DELETEID")->IsNull());
    EXPECT_EQ(billIdsOf(r.GetBuckupBusinessDataCheckout(kBillShop, day, day)), QStringList());
    // A text that is no date is refused with an error and is not treated as an open range.
    EXPECT_THROW(r.GetBuckupBusinessDataReceive(kBillShop, u"gestern"_s, day), EKivException);
}

// What a station may type or send in place of a list, a kind or a date: each
// call answers or fails as a server error, and no text reaches SQL.
TEST_P(BillRulesTest, MangledListsKindsAndDatesFailCleanly)
{
    TReceiveRuleClient r(conn.get());
    TConsumeRuleClient c(conn.get());
    QStringList texts = {u"'R1'); DELETE FROM T_RECEIVE; --"_s,
                         u"'R1''"_s,
                         u"("_s,
                         u"R1,,R2"_s,
                         u"'R1' 'R2'"_s,
                         u"('R1'))"_s,
                         u"\"R1\""_s};
    // The seed is fixed, so the sequence of texts and kinds is the same on each run.
    std::mt19937 random(20);
    const QString alphabet = u"R12',() ;-\"x"_s;
    for (int i = 0; i < 60; ++i) {
        QString t;
        // The count is drawn once and lies between 0 and 11, so an empty text is possible.
        for (int n = int(random() % 12); n > 0; --n)
            t += alphabet[int(random() % alphabet.size())];
        texts << t;
    }
    for (const QString& t : texts) {
        // Lets a server error pass and nothing else; an exception of another type ends the test as
        // a failure.
        const auto survives = [&](const std::function<void()>& call) {
            try {
                call();
            } catch (const EKivException&) {
            }
        };
        int errors = 0;
        QString message;
        survives([&] { r.GetByIDs(t); });
        // Kinds from -1 to 5, so numbers outside the 0 to 3 used in the look-up test are tried as
        // well.
        survives([&] { r.FindReceive(t, int(random() % 7) - 1); });
        // Kinds from -1 to 6, one or two beyond each end of the 1 to 5 in use.
        survives([&] { r.GetNotCheckOutByPriorType(kBillShop, t, int(random() % 8) - 1); });
        survives([&] { c.GetConsumeWorkerInRecieveID(t); });
        // The mangled text stands where the list of receives to delete belongs, and the target R3
        // is a checked-out receive. The counts after the loop show whether a receive was lost.
        survives([&] { c.SaveTurnData({}, {}, t, u"R3"_s, errors, message); });
        survives([&] { r.GetBuckupBusinessDataReceive(kBillShop, t, t); });
    }
    // The fixture's R1, R2 and R3, and the single line C11 below.
    EXPECT_EQ(count(u"T_RECEIVE"_s), 3);
    EXPECT_EQ(count(u"T_CONSUME"_s), 1);
}

} // namespace

KIV_INSTANTIATE_FOR_DIALECTS(BillRulesTest);
