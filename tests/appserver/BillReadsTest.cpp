/*
 * Reads bills, consumption lines, clock counts and cleanings through RPC proxies from a running
 * test server and compares the answers with a small set of rows written directly into its store.
 * The fixture's SetUp starts from the base class's server, opens and logs in one connection and
 * then inserts the bills, so a test body needs just a proxy on that connection. Expected values
 * are worked out by hand from those rows, which means that changing an inserted row shifts the
 * numbers in several tests. The last test sends malformed text to the same calls and checks that
 * the row counts stay as they were.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Room and worker ids begin with the shop's id, 001, so another shop's data needs other ids as
// well as another F_SHOPID.
const QString kReadShop = u"001"_s;
const QString kReadRoom1 = u"0010001"_s;
const QString kReadRoom2 = u"0010002"_s;
const QString kReadWorker1 = u"001-0001"_s;
const QString kReadWorker2 = u"001-0002"_s;

// Returns one column as text in the order the packet delivers it. A caller that compares the
// result directly therefore fixes the row order too; callers that do not care about order sort
// first. A packet without rows gives an empty list.
QStringList readIdsOf(const OleVariant& packet, const char* field = "F_ID")
{
    TClientDataSet ds;
    ds.SetData(packet);
    QStringList ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(QString::fromLatin1(field))->AsString();
    return ids;
}

// Shop 001 of the demo chain with, today: R1 open in room 101 (three guests,
// two men) with a named line C11 served by W11, a line C12 no technician
// serves, a stopped clock S13, an added clock C14 (W14) and a line C15 that
// still asks for any technician (W15); R2 open in room 101 (two women) with a
// line C21 (W21, headship 02); R3 checked out (K3) in room 102, one man and
// one woman, with C31 (W31).
class BillReadsTest : public DialectServerTest
{
protected:
    // A skip raised in the base SetUp leaves just that function, so IsSkipped has to be asked here
    // before the server is used.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // The connection is opened before the login, and both come before the first proxy call.
        // The rows below go through the store and not through this connection.
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
        bill(u"R1"_s, kReadRoom1, QTime(9, 0), 3, 2);
        bill(u"R2"_s, kReadRoom1, QTime(9, 10), 2, 0);
        bill(u"R3"_s, kReadRoom2, QTime(8, 0), 2, 1, u"K3"_s);
        // The checkout that R3 names. It is dated today at 8:30, half an hour after R3 was opened,
        // and the reads by checkout date depend on this row being today's.
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K3', ?, ?)"_s,
                     {QDateTime(QDate::currentDate(), QTime(8, 30)), kReadShop});
        line(u"C11"_s, u"R1"_s);
        technician(u"W11"_s, u"C11"_s, u"R1"_s, kReadWorker1, 1, 0);
        line(u"C12"_s, u"R1"_s, "'0001'");
        line(u"S13"_s, u"R1"_s, "'StopClock'");
        line(u"C14"_s, u"R1"_s);
        technician(u"W14"_s, u"C14"_s, u"R1"_s, kReadWorker2, 0, 1);
        line(u"C15"_s, u"R1"_s);
        technician(u"W15"_s, u"C15"_s, u"R1"_s, u"随意"_s, 0, 0);
        line(u"C21"_s, u"R2"_s);
        // The one technician line with headship 02; the others take the default 01. The cases that
        // leave headships out tell C21 from the rest by this.
        technician(u"W21"_s, u"C21"_s, u"R2"_s, kReadWorker1, 0, 0, "02");
        line(u"C31"_s, u"R3"_s);
        technician(u"W31"_s, u"C31"_s, u"R3"_s, kReadWorker1, 0, 0);
    }

    Store& store() { return server->server().store(); }
    // First column of the first row. No row at all gives an invalid QVariant, which also answers
    // isNull() with true and toInt() with 0, so a missing row looks like a null value here.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Lets the driver of the dialect under test choose the form in which an amount is bound. The
    // text has to parse as an amount, because the parse result is dereferenced directly.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // An empty checkout id is written as NULL, which is what makes a receive open. A given one
    // also fills F_PRIORCHECKOUTID with a P in front: K3 becomes PK3, the id the prior-checkout
    // read is asked for later. Women are not stored; they follow as guests minus men.
    void bill(const QString& id, const QString& room, const QTime& opened, int guests, int men,
              const QString& checkout = {})
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID, "
                     u"F_PRIORCHECKOUTID) VALUES (?, ?, ?, ?, ?, ?, ?, 'admin', 0, ?, ?)"_s,
                     {id, kReadShop, room, QDateTime(QDate::currentDate(), opened), guests, men,
                      money("0"), checkout.isEmpty() ? QVariant() : QVariant(checkout),
                      checkout.isEmpty() ? QVariant() : QVariant(u"P"_s + checkout)});
    }
    // The goods id is spliced into the statement as text, so it must bring its own SQL quotes, as
    // in '0003'. The start lies 600 seconds back, from which the state view is expected to report
    // 10 minutes of work.
    void line(const QString& id, const QString& receive, const char* goods = "'0003'")
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) VALUES (?, ?, "_s +
                         QString::fromLatin1(goods) + u", ?, ?, ?, 'admin', ?)"_s,
                     {id, receive, money("1"), money("98"), money("98"),
                      Clock::currentDateTime().addSecs(-600)});
    }
    // A technician line stores the receive's id as well as the consumption line's, and the two
    // must agree with the line inserted before it. The named and added marks are 0 or 1; with both
    // at 0 the clock counts as a normal one.
    void technician(const QString& id, const QString& consume, const QString& receive,
                    const QString& worker, int named, int added, const char* headship = "01")
    {
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                     u"F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"_s,
                     {id, consume, receive, QString::fromLatin1(headship), worker, named, added,
                      money("1"), money("1")});
    }

    // Proxies are given the raw pointer, so the connection must live longer than they do. They are
    // locals of the test bodies, while this belongs to the fixture.
    std::unique_ptr<RpcClient> conn;
};

// The boards send the shop quoted, the screens bare; both are the shop. Every
// line appears, a line nobody serves too, and stopped clocks only where the
// read asks for them.
TEST_P(BillReadsTest, StateViewTakesTheShopQuotedOrBareAndPlacesStoppedClocks)
{
    TConsumeRuleClient c(conn.get());
    const QStringList withStops{u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s, u"C21"_s, u"S13"_s};
    const QStringList withoutStops{u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s, u"C21"_s};
    struct Case
    {
        const char* shop;
        // Quoted headship ids whose lines are dropped. With '02' C21 goes, as W21 has that
        // headship; with '01','02' C11, C14 and C15 go too and just C12 is left, because a line
        // without a technician has no headship to match.
        const char* leftOut;
        std::function<OleVariant(TConsumeRuleClient&, const QString&, const QString&)> read;
        QStringList ids;
    };
    // The three reads are wrapped in one signature so that a single table can mix them.
    const auto all = [](TConsumeRuleClient& x, const QString& s, const QString& f) {
        return x.GetVConsumeNotCheckOut(s, f);
    };
    const auto noStops = [](TConsumeRuleClient& x, const QString& s, const QString& f) {
        return x.GetVConsumeNotCheckOutWithOutStopClock(s, f);
    };
    const auto stops = [](TConsumeRuleClient& x, const QString& s, const QString& f) {
        return x.GetVConsumeStopClockNotCheckOut(s, f);
    };
    const Case cases[] = {
        {"'001'", "", all, withStops},
        {"001", "", all, withStops},
        {"001", "", noStops, withoutStops},
        {"'001'", "", noStops, withoutStops},
        {"001", "", stops, {u"S13"_s}},
        {"001", "'02'", noStops, {u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s}},
        {"001", "'01','02'", noStops, {u"C12"_s}},
        {"'002'", "", all, {}},
        {"002", "", noStops, {}},
        {"002", "'01'", stops, {}},
    };
    for (const Case& k : cases) {
        // Names the input in a failure message; without it a failing comparison in the loop would
        // not tell which case it came from.
        SCOPED_TRACE(std::string(k.shop) + " / " + k.leftOut);
        QStringList ids = readIdsOf(k.read(c, QString::fromUtf8(k.shop), QString::fromUtf8(k.leftOut)));
        // Both sides are sorted because this test is about which lines appear, not in what order.
        ids.sort();
        QStringList want = k.ids;
        want.sort();
        EXPECT_EQ(ids, want);
    }

    TClientDataSet rows;
    rows.SetData(c.GetVConsumeNotCheckOutWithOutStopClock(kReadShop, {}));
    // Presence of the columns is checked with EXPECT, so one run reports each missing name instead
    // of stopping at the first.
    for (const char* f :
         {"F_ID", "F_CONSUMEWORKERID", "F_RECEIVEID", "F_GOODSID", "F_PRICE", "F_AMOUNT",
          "F_ISPRESENT", "F_CANREBATE", "F_REBATE", "F_COST", "F_REMARK", "F_USERID", "F_STATE",
          "F_NAME", "F_GOODSTYPEID", "F_GOODSTYPENAME", "F_GOODSTYPE1ID", "F_GOODSTYPE1NAME",
          "F_GOODSTYPE1STATE", "F_ISSTORAGE", "F_DATETIME", "F_CHECKOUTID", "F_PRIORCHECKOUTID",
          "F_SHOPID", "F_HANDBRANDID", "F_ROOMID", "F_ROOMSHOWID", "F_HANDBRANDSHOWID",
          "F_STARTDATETIME", "F_ENDDATETIME", "F_ENTERDATETIME", "F_STARTTIMES",
          "F_STARTTIMESPRICE", "F_TIMES", "F_TIMESPRICE", "F_JOINID", "F_WORKERID",
          "F_SHOWWORKERID", "F_ISNAMED", "F_HEADSHIPID", "f_headshipname", "F_HEADSHIPLEVEL",
          "f_ministerid", "F_PERSONTOTALAMOUNT", "F_MALEAMOUNT", "F_FEMALEAMOUNT",
          "F_RECEIVEREMARK", "F_OUTDATETIME", "F_BACKDATETIME", "F_WORKERENTERDATETIME",
          "F_WORKERCOSTTIMES", "F_ISADDCLOCK", "F_DELAY", "F_WALKTHROUGHINDEX",
          "F_ISSTOPWALKTHROUGH", "F_SEATNUMBER", "F_ISSTOPAUTOTEA"})
        EXPECT_NE(rows.FindField(QString::fromLatin1(f)), nullptr) << f;
    // Locate moves the cursor, and the field checks that follow read the row it stopped at. ASSERT
    // is used because after a failed search they would read some other row.
    ASSERT_TRUE(rows.Locate(u"F_ID"_s, u"C11"_s));
    EXPECT_EQ(rows.FieldByName(u"F_CONSUMEWORKERID")->AsString(), u"W11");
    EXPECT_EQ(rows.FieldByName(u"F_WORKERID")->AsString(), kReadWorker1);
    EXPECT_EQ(rows.FieldByName(u"F_PERSONTOTALAMOUNT")->AsInteger(), 3);
    // R1 has three guests, two of them men, so the view must work out 3 - 2 = 1.
    EXPECT_EQ(rows.FieldByName(u"F_FEMALEAMOUNT")->AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_ROOMSHOWID")->AsString(),
              value(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {kReadRoom1}).toString());
    // The line was inserted as started 600 seconds ago, and 600 / 60 gives 10.
    EXPECT_EQ(rows.FieldByName(u"F_WORKERCOSTTIMES")->AsString(), u"10");
    ASSERT_TRUE(rows.Locate(u"F_ID"_s, u"C12"_s));
    // C12 has no technician row, so its technician columns come back null while the line itself
    // stays in the result.
    EXPECT_TRUE(rows.FieldByName(u"F_CONSUMEWORKERID")->IsNull());
    ASSERT_TRUE(rows.Locate(u"F_ID"_s, u"C15"_s));
    EXPECT_EQ(rows.FieldByName(u"F_SHOWWORKERID")->AsString(), u"随意");
}

// Checkout loads its bills' lines: the receives come bare from the checkout
// window, quoted or bare from the other callers, and every form is the same.
TEST_P(BillReadsTest, CheckoutLoadsTheLinesOfItsBillsWhateverTheQuoting)
{
    TConsumeRuleClient c(conn.get());
    struct Case
    {
        const char* receives;
        QStringList ids;
    };
    // S13 belongs to R1 but is in none of the expected lists: this read leaves stopped clocks out.
    // The lists are written in sorted order because just the answer is sorted before the
    // comparison.
    const Case cases[] = {
        {"R1,R2", {u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s, u"C21"_s}},
        {"'R1','R2'", {u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s, u"C21"_s}},
        {"R2", {u"C21"_s}},
        {"R3", {}}, // checked out already
        {"", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.receives);
        QStringList ids = readIdsOf(c.GetNotCheckOutEndByReceiveIDs(
            kReadShop, QString::fromLatin1(k.receives), {}, false));
        // The comparison is about the set of lines, so a line that comes back more than once does
        // not fail it.
        ids.removeDuplicates();
        ids.sort();
        EXPECT_EQ(ids, k.ids);
    }
    // C11, C14 and C15 have technicians of headship 01 and disappear; C12 has none and stays.
    EXPECT_EQ(readIdsOf(c.GetNotCheckOutEndByReceiveIDs(kReadShop, u"R1"_s, u"'01'"_s, true)),
              QStringList{u"C12"_s});

    // R3 gave no rows to the read of open lines above. These reads are for checked-out bills and
    // do find its line and its technician line.
    EXPECT_EQ(readIdsOf(c.GetByReceiveIDByCheckOut(u"R3"_s)), QStringList{u"C31"_s});
    EXPECT_EQ(readIdsOf(c.GetConsumeWorkerByRecieveIDByCheckout(u"R3"_s)), QStringList{u"W31"_s});
    // PK3 is the prior id that bill() derived from K3. The technician line's id is in
    // F_CONSUMEWORKERID here, hence the second argument.
    EXPECT_EQ(readIdsOf(c.GetVConsumeWorkerByProirCheckOutID(u"PK3"_s), "F_CONSUMEWORKERID"),
              QStringList{u"W31"_s});
    EXPECT_EQ(readIdsOf(c.GetVConsumeWorkerByProirCheckOutID(u""_s)), QStringList());
    EXPECT_EQ(c.GetCheckOutIdByConsumeID(u"C31"_s), u"K3");

    // One amount on a line of each bill. B3 hangs on R3, so it would turn up in the answers for R1
    // and R2 if the receive ids were ignored. R3 gets no overnight amount, which is why its answer
    // below is empty.
    store().exec(u"INSERT INTO T_BATHAMOUNT (F_ID, F_CONSUMEID) VALUES ('B1', 'C11'), "
                 u"('B2', 'C21'), ('B3', 'C31')"_s);
    store().exec(u"INSERT INTO T_OVERNIGHTAMOUNT (F_ID, F_CONSUMEID) VALUES ('N1', 'C11'), "
                 u"('N2', 'C21')"_s);
    EXPECT_EQ(readIdsOf(c.GetBathAmount(u"R1"_s)), QStringList{u"B1"_s});
    EXPECT_EQ(readIdsOf(c.GetBathAmount(u"'R1','R2'"_s)), (QStringList{u"B1"_s, u"B2"_s}));
    EXPECT_EQ(readIdsOf(c.GetOverNightAmount(u"R1,R2"_s)), (QStringList{u"N1"_s, u"N2"_s}));
    EXPECT_EQ(readIdsOf(c.GetOverNightAmount(u"R3"_s)), QStringList());

    EXPECT_TRUE(c.UpdateReceiveUpdateTime(u"R1"_s));
    // The column was not filled by bill(), so a value here can just have come from the call above.
    EXPECT_FALSE(value(u"SELECT F_UPDATETIME FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isNull());
    // No receive R9 exists, and the update reports that with false rather than with an error.
    EXPECT_FALSE(c.UpdateReceiveUpdateTime(u"R9"_s));
}

// Open and checked-out reads split the shop's lines between them: C31 of R3 belongs to the
// checked-out side, the other six lines to the open side.
TEST_P(BillReadsTest, MonitorAndBrowserReadTheShopsOpenAndCheckedOutLines)
{
    TConsumeRuleClient c(conn.get());
    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd");
    // The same day as start and end covers that whole day: the checkout at 8:30 is found although
    // the end is given as a bare date.
    EXPECT_EQ(readIdsOf(c.GetCheckOutedBetweenDate(kReadShop, day, day)), QStringList{u"C31"_s});
    const QString yesterday = QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd");
    EXPECT_EQ(readIdsOf(c.GetCheckOutedBetweenDate(kReadShop, yesterday, yesterday)),
              QStringList());
    // Six lines: C11, C12, S13, C14, C15 and C21. This read includes the stopped clock, the next
    // one does not.
    EXPECT_EQ(readIdsOf(c.GetNotCheckOut(kReadShop)).size(), 6);
    EXPECT_EQ(readIdsOf(c.GetNotCheckoutDataByShopID(u"'001'"_s)),
              (QStringList{u"C11"_s, u"C12"_s, u"C14"_s, u"C15"_s, u"C21"_s}));
    // R1 and R2 share room 101, yet the room is listed once. Room 102 is missing because its bill
    // is checked out.
    EXPECT_EQ(readIdsOf(c.GetNotCheckoutRoomListByShopID(kReadShop), "F_ROOMID"),
              QStringList{kReadRoom1});
    TClientDataSet rooms;
    rooms.SetData(c.GetNotCheckoutRoomListByShopID(kReadShop));
    // The position is checked here as well as the name: the shown room number has to be the first
    // column.
    EXPECT_EQ(rooms.Field(0)->FieldName(), u"F_ROOMSHOWID");
}

// The six counts come back in their order: entered (all, men, women), then
// staying; every number differs so that a swap shows.
TEST_P(BillReadsTest, EntryCountsComeEnteredFirstThenStaying)
{
    TReceiveRuleClient r(conn.get());
    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd");
    // No count can be -1, so an output that the call leaves unwritten is noticed.
    int counts[6] = {-1, -1, -1, -1, -1, -1};
    r.GetEntryStatisticCount(kReadShop, day + u" 00:00:00"_s, day + u" 23:59:59"_s, counts[0],
                             counts[1], counts[2], counts[3], counts[4], counts[5]);
    // Entered are R1, R2 and R3: 3 + 2 + 2 = 7 guests, 2 + 0 + 1 = 3 men and 1 + 2 + 1 = 4 women.
    // Staying are R1 and R2 alone: 5 guests, 2 men and 3 women.
    EXPECT_EQ(std::vector<int>(counts, counts + 6), (std::vector<int>{7, 3, 4, 5, 2, 3}));

    TClientDataSet guests;
    guests.SetData(r.GetEntryStatisticData(kReadShop, day, day));
    // One row for a guest, not for a receive: three receives give seven rows.
    EXPECT_EQ(guests.RecordCount(), 7);
    ASSERT_TRUE(guests.Locate(u"F_ReceiveID"_s, u"R3"_s));
    EXPECT_FALSE(guests.FieldByName(u"F_LeaveTime")->IsNull());
}

// Only cleanings not ended, and only of the shop asked for.
TEST_P(BillReadsTest, CleaningRoomsAreTheShopsUnendedCleanings)
{
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(10, 0));
    // A null end marks a cleaning as still going on. The room is the same for each row, so D3 can
    // be told apart by its shop column alone.
    const auto cleaning = [&](const char* id, const QString& shop, const QVariant& end) {
        store().exec(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_STARTTIME, "
                     u"F_ENDTIME, F_SHOPID) VALUES (?, ?, ?, ?, ?, ?)"_s,
                     {QString::fromLatin1(id), now, kReadRoom1, now, end, shop});
    };
    cleaning("D1", kReadShop, QVariant());
    cleaning("D2", kReadShop, now.addSecs(600));
    cleaning("D3", u"999"_s, QVariant());
    TReceiveRuleClient r(conn.get());
    TClientDataSet rooms;
    rooms.SetData(r.GetDepurateByShopID(kReadShop));
    // ASSERT, because the check of D1 below reads the current row and needs one to exist.
    ASSERT_EQ(rooms.RecordCount(), 1);
    EXPECT_EQ(rooms.FieldByName(u"F_ID")->AsString(), u"D1"_s);
    EXPECT_NE(rooms.FindField(u"F_WORKERIDS"_s), nullptr);
}

// The part is one of a fixed set of words. Something else must come back as a server error, even a
// real column name or a text that merely begins with a known word, such as "Hour; DROP".
TEST_P(BillReadsTest, VisitsGroupByKnownPartsOnlyAndRoomsCountTheirBills)
{
    TReceiveRuleClient r(conn.get());
    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd");
    struct Case
    {
        const char* part;
        bool known;
    };
    const Case cases[] = {{"WeekDay", true},    {"Hour", true},  {"Day", true},
                          {"Month", true},      {"Year", true},  {"Minute", false},
                          {"Hour; DROP", false}, {"", false},    {"F_DATETIME", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.part);
        if (!k.known) {
            EXPECT_THROW(r.GetGroupByPart(day, day, QString::fromLatin1(k.part), kReadShop),
                         EKivException);
            continue;
        }
        TClientDataSet groups;
        groups.SetData(r.GetGroupByPart(day, day, QString::fromLatin1(k.part), kReadShop));
        // However the visits are grouped, the groups must add up to the three receives. By hour,
        // for example, R1 and R2 fall into nine o'clock and R3 into eight, 2 + 1 = 3. F_AMOUNT
        // counts bills here, not the seven guests.
        int bills = 0;
        for (groups.First(); !groups.Eof(); groups.Next())
            bills += groups.FieldByName(u"F_AMOUNT")->AsInteger();
        EXPECT_EQ(bills, 3);
    }
    TClientDataSet usage;
    usage.SetData(r.GetUsagByRoomID(kReadShop, day, day));
    ASSERT_TRUE(usage.Locate(u"F_ROOMID"_s, kReadRoom1));
    // R1 and R2 were both opened in room 101.
    EXPECT_EQ(usage.FieldByName(u"F_Count")->AsInteger(), 2);
    EXPECT_EQ(readIdsOf(r.GetCheckOutedBetweenDate(kReadShop, day, day)), QStringList{u"R3"_s});
    EXPECT_EQ(readIdsOf(r.GetByCheckOutID(u"K3"_s)), QStringList{u"R3"_s});
    EXPECT_EQ(readIdsOf(r.GetRoomIDByCheckoutID(u"K3"_s), "F_ROOMID"), QStringList{kReadRoom2});
}

// Clocks per receive and room: named, added and the rest; a line that still
// asks for a technician and a stopped clock count nothing.
TEST_P(BillReadsTest, ClockCountsLeavePlaceholdersOut)
{
    TReceiveRuleClient r(conn.get());
    TClientDataSet counts;
    counts.SetData(r.GetClockCountByReceiveId(u"'R1','R2','R3'"_s));
    struct Want
    {
        const char* receive;
        int all, named, normal, added;
    };
    // R1 has the named clock W11 and the added clock W14, so 2, 1, 0, 1; W15 is the placeholder
    // and C12 and S13 have no technician line. W21 and W31 are neither named nor added and count
    // as normal. In each row the last three add up to the first number.
    for (const Want& w : {Want{"R1", 2, 1, 0, 1}, Want{"R2", 1, 0, 1, 0}, Want{"R3", 1, 0, 1, 0}}) {
        SCOPED_TRACE(w.receive);
        ASSERT_TRUE(counts.Locate(u"F_RECEIVEID"_s, QString::fromLatin1(w.receive)));
        EXPECT_EQ(counts.FieldByName(u"F_RECEIVEAMOUNT")->AsInteger(), w.all);
        EXPECT_EQ(counts.FieldByName(u"F_NAMEDAMOUNT")->AsInteger(), w.named);
        EXPECT_EQ(counts.FieldByName(u"F_NORMALAMOUNT")->AsInteger(), w.normal);
        EXPECT_EQ(counts.FieldByName(u"F_ADDAMOUNT")->AsInteger(), w.added);
    }
    ASSERT_TRUE(counts.Locate(u"F_RECEIVEID"_s, u"R1"_s));
    EXPECT_EQ(counts.FieldByName(u"F_ROOMID")->AsString(), kReadRoom1);
}

// A worker taken off a technician line is not sent again to that line, its
// bill or the room's open bills; "ROOMID" takes a room, not a receive.
TEST_P(BillReadsTest, DoNotSendListAnswersByLineBillAndRoom)
{
    TReceiveRuleClient r(conn.get());
    EXPECT_TRUE(r.AddDontWorkerByConsumeWorkerID(u"W11"_s, kReadWorker2));
    EXPECT_TRUE(r.AddDontWorkerByConsumeWorkerID(u"W11"_s, kReadWorker2));
    EXPECT_TRUE(r.AddDontWorkerByConsumeWorkerID(u"W11"_s, u""_s));
    EXPECT_FALSE(r.AddDontWorkerByConsumeWorkerID(u"W99"_s, kReadWorker2));
    // The worker was added twice above but is stored once, so a repeated call must not lengthen
    // the list.
    EXPECT_EQ(value(u"SELECT F_DONTWORKER FROM T_CONSUMEWORKER WHERE F_ID = 'W11'"_s).toString(),
              kReadWorker2);
    struct Case
    {
        QString id;
        QString worker;
        const char* kind;
        bool listed;
    };
    // The worker was put on W11, so W11, its bill R1 and room 101 answer yes. W14 answers no
    // although this worker serves it, because the list belongs to the single line. The last case
    // asks for a worker who was never listed.
    const Case cases[] = {
        {u"W11"_s, kReadWorker2, "CONSUMEWORKERID", true},
        {u"W14"_s, kReadWorker2, "CONSUMEWORKERID", false},
        {u"R1"_s, kReadWorker2, "RECEIVEID", true},
        {u"R2"_s, kReadWorker2, "RECEIVEID", false},
        {kReadRoom1, kReadWorker2, "ROOMID", true},
        {u"R1"_s, kReadWorker2, "ROOMID", false},
        {kReadRoom2, kReadWorker2, "ROOMID", false},
        {kReadRoom1, kReadWorker1, "ROOMID", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id.toStdString() + " " + k.kind);
        EXPECT_EQ(r.CheckDontWorkerByReceiveID(k.id, k.worker, QString::fromLatin1(k.kind)),
                  k.listed);
    }
    EXPECT_THROW(r.CheckDontWorkerByReceiveID(u"R1"_s, kReadWorker2, u"HANDBRANDID"_s),
                 EKivException);

    // Turns C12 into a line of goods 0009 that refers to W11. No line refers to W14, so the same
    // question about W14 is answered with false.
    store().exec(u"UPDATE T_CONSUME SET F_SATISFYCOMSUMEWORKERID = 'W11', F_GOODSID = '0009' "
                 u"WHERE F_ID = 'C12'"_s);
    EXPECT_TRUE(r.CheckIsAddSatisfyCardGoodsID(u"W11"_s, kReadWorker1, u"0009"_s));
    EXPECT_FALSE(r.CheckIsAddSatisfyCardGoodsID(u"W14"_s, kReadWorker2, u"0009"_s));
    EXPECT_EQ(r.GetReceiveIDByConsumeWorkerID(kReadShop, u"W21"_s), u"R2");
    // An unknown technician line gives an empty id, not an error.
    EXPECT_EQ(r.GetReceiveIDByConsumeWorkerID(kReadShop, u"W99"_s), QString());
}

// Lists, kinds and dates a station may mangle: every read answers or fails as
// a server error and nothing reaches SQL.
TEST_P(BillReadsTest, MangledListsFailCleanly)
{
    TReceiveRuleClient r(conn.get());
    TConsumeRuleClient c(conn.get());
    QStringList texts = {u"'001'); DELETE FROM T_CONSUME; --"_s, u"'R1''"_s, u"("_s,
                         u"R1,,R2"_s, u"'R1' 'R2'"_s};
    // A fixed seed makes the generator produce the same texts on each run, so a failure can be
    // repeated.
    std::mt19937 random(21);
    const QString alphabet = u"R01',() ;-\"x"_s;
    for (int i = 0; i < 40; ++i) {
        QString t;
        // The length is drawn once, from 0 to 11, so very short texts occur as well.
        for (int n = int(random() % 12); n > 0; --n)
            t += alphabet[int(random() % alphabet.size())];
        texts << t;
    }
    // Just a server error is swallowed. Another kind of exception leaves the lambda and fails the
    // test.
    const auto survives = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const EKivException&) {
        }
    };
    for (const QString& t : texts) {
        survives([&] { c.GetVConsumeNotCheckOut(t, t); });
        survives([&] { c.GetNotCheckOutEndByReceiveIDs(t, t, t, false); });
        survives([&] { c.GetBathAmount(t); });
        survives([&] { r.GetClockCountByReceiveId(t); });
        survives([&] { r.GetGroupByPart(t, t, t, t); });
        // The counts are not read afterwards, so they need no starting value here.
        int n[6];
        survives([&] { r.GetEntryStatisticCount(t, t, t, n[0], n[1], n[2], n[3], n[4], n[5]); });
    }
    // The seven lines and three receives of SetUp. A DELETE carried in by one of the texts would
    // show as a smaller number.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CONSUME"_s).toInt(), 7);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_RECEIVE"_s).toInt(), 3);
}

} // namespace

// TEST_P merely registers the bodies; without an instantiation none of them would run.
KIV_INSTANTIATE_FOR_DIALECTS(BillReadsTest);
