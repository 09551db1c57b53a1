/*
 * Runs CalcRoomCharge against a small price list of rooms and checks which fee rows it adds,
 * changes, keeps or removes in the consume dataset. The fixture loads rooms, their types and the
 * stay windows of each type; tests then change the room, the length of the stay or the clock,
 * charge again and compare the list from fees(). Fee rows added by a charge are read back under
 * temporary ids that start at -10000 and count upwards. Later tests join charging with the full
 * pricing over generated bills and fetch ids from an in-process server.
 */
#include "CashCalcFixture.h"

#include "../server/journal/InProcessServer.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

// Rooms of type T1 are charged F30 for a stay of 0 to 59 minutes and F60 for 60 to 119
// (flat items), T2 the timed item H1 for any stay; room 0102 is never charged.
class CashCalcRoomChargeTest : public CashCalcFixture
{
protected:
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        gSystemParameter.IsRoomCost = true;
        // The timed items H1 and H2 carry F_STARTTIMES, the flat ones F30 and F60 do not; apart
        // from the prices that is all that sets them apart here.
        goods({{{u"F_ID"_s, u"F30"_s}, {u"F_PRICE"_s, money("30")}},
               {{u"F_ID"_s, u"F60"_s}, {u"F_PRICE"_s, money("60")}},
               {{u"F_ID"_s, u"H1"_s},
                {u"F_PRICE"_s, money("40")},
                {u"F_STARTTIMES"_s, money("60")}},
               {{u"F_ID"_s, u"H2"_s},
                {u"F_PRICE"_s, money("45")},
                {u"F_STARTTIMES"_s, money("60")}}});
        fillRows(cds().cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_ROOMTYPEID"_s, u"T1"_s},
                                  {u"F_ISCHARGE"_s, 1}},
                                 {{u"F_ID"_s, u"0102"_s}, {u"F_ROOMTYPEID"_s, u"T1"_s},
                                  {u"F_ISCHARGE"_s, 0}},
                                 {{u"F_ID"_s, u"0201"_s}, {u"F_ROOMTYPEID"_s, u"T2"_s},
                                  {u"F_ISCHARGE"_s, 1}},
                                 {{u"F_ID"_s, u"0202"_s}, {u"F_ROOMTYPEID"_s, u"T3"_s},
                                  {u"F_ISCHARGE"_s, 1}}});
        // Both ends of a window belong to it, so the next one starts a minute later, 59 and then
        // 60; a shared minute would make two rows fit. The 100000 simply lies far beyond any stay
        // used in these tests.
        fillRows(cds().cdsRoomCostType,
                 {cost(u"T1"_s, u"F30"_s, 0, 59), cost(u"T1"_s, u"F60"_s, 60, 119),
                  cost(u"T2"_s, u"H1"_s, 0, 100000), cost(u"T3"_s, u"H2"_s, 0, 100000)});
        // The bill starts empty, so the first fee row gets the id -10000 and the next one -9999.
        fillRows(cds().cdsConsume, {});
    }
    // One row of the stay table: rooms of this type are charged the item when the stay lies
    // between the two minutes, both included.
    static RowValues cost(const QString& type, const QString& item, int from, int to)
    {
        return {{u"F_ROOMTYPEID"_s, type}, {u"F_GOODSID"_s, item},
                {u"F_STARTMINUTE"_s, from}, {u"F_ENDMINUTE"_s, to}};
    }
    void room(const QString& aRoomID, const QString& aShop = u"001"_s)
    {
        // Changes the first receive only. The shop goes back to 001 unless another is given, so a
        // later call also undoes an earlier change of shop.
        TClientDataSet& r = *cds().cdsReceive;
        r.First();
        r.Edit();
        r.FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
        r.FieldByName(u"F_SHOPID"_s)->SetAsString(aShop);
        r.Post();
    }
    // The room-fee rows: item, flag and room charged in.
    QStringList fees()
    {
        QStringList out;
        // The walk uses a cloned cursor, which shares the rows but has its own position, so
        // checking the fees does not move the cursor of consume().
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << walk.FieldByName(u"F_GOODSID"_s)->AsString() + u':' +
                       walk.FieldByName(u"F_ISROOMCOST"_s)->AsString() + u':' +
                       walk.FieldByName(u"F_TRANSMITGROUP"_s)->AsString();
        return out;
    }
    // A stay of aMinutes in the room's running fee row.
    void stay(int aMinutes)
    {
        // Takes the first row, so the fee has to stand first and the dataset must not be empty.
        // The start is counted back from 14:00: a stay of 59 minutes begins at 13:01.
        consume().First();
        consume().Edit();
        consume().FieldByName(u"F_STARTDATETIME"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(at("14:00:00").addSecs(-60 * aMinutes)));
        consume().Post();
    }
    // The empty id stands for no particular receive: in the test with two bills, one call charges
    // both.
    void charge() { TCashCalcBehavior::CalcRoomCharge(QString()); }
};

TEST_F(CashCalcRoomChargeTest, WindowsHoldBothEndsAndALongerStayTakesTheTypesLastRow)
{
    charge();
    EXPECT_EQ(fees(), QStringList{u"F30:1:0101"_s});
    EXPECT_EQ(value(u"-10000"_s, u"F_GATHERINGSUM"), cash("30"));
    // The flat fee is charged once, whatever the stay says afterwards.
    for (const int minutes : {59, 60, 119, 200}) {
        stay(minutes);
        charge();
        EXPECT_EQ(fees(), QStringList{u"F30:1:0101"_s}) << minutes;
    }
    // A timed fee follows the stay: type T3 in H2 for any stay, then a room of T2.
    fillRows(cds().cdsRoomCostType, {cost(u"T2"_s, u"H1"_s, 0, 59), cost(u"T2"_s, u"H2"_s, 60, 119)});
    fillRows(cds().cdsConsume, {});
    room(u"0201"_s);
    for (const auto& [minutes, item] : std::vector<std::pair<int, QString>>{
             {0, u"H1"_s}, {59, u"H1"_s}, {60, u"H2"_s}, {119, u"H2"_s}, {500, u"H2"_s}}) {
        // On the first pass there is no fee row to edit yet; the charge creates it. Later passes
        // move its start, and the item of that same row changes, so the list keeps one entry. At
        // 500 minutes no window fits and the last row of the type, H2, is used.
        if (!consume().IsEmpty())
            stay(minutes);
        charge();
        EXPECT_EQ(fees(), QStringList{item + u":1:0201"_s}) << minutes;
    }
}

TEST_F(CashCalcRoomChargeTest, ARoomChangeKeepsAFlatFeeAndMovesATimedOne)
{
    charge();
    room(u"0202"_s);
    charge();
    // The flat fee of 0101 stays as an ordinary item; the new room is charged its own.
    EXPECT_EQ(fees(), (QStringList{u"F30:0:0101"_s, u"H2:1:0202"_s}));
    ASSERT_TRUE(to(u"-9999"_s));
    const TDateTime started = consume().FieldByName(u"F_STARTDATETIME"_s)->AsDateTime();
    Clock::advanceSecs(600);
    room(u"0201"_s);
    // The timed row is switched in place from H2 to H1. It keeps its id, its start and the room it
    // was first charged in, 0202, so the ten minutes that have gone by still count; a new row
    // would begin at zero.
    charge();
    EXPECT_EQ(fees(), (QStringList{u"F30:0:0101"_s, u"H1:1:0202"_s}));
    ASSERT_TRUE(to(u"-9999"_s));
    EXPECT_EQ(consume().FieldByName(u"F_STARTDATETIME"_s)->AsDateTime(), started);
    // Closed, the timed fee is left alone whatever the room type says.
    consume().Edit();
    consume().FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(Clock::now());
    consume().Post();
    room(u"0202"_s);
    // Room 0202 is of type T3, which would mean H2, but the row has an end time. It stays H1, and
    // no further fee is added for the room either.
    charge();
    EXPECT_EQ(fees(), (QStringList{u"F30:0:0101"_s, u"H1:1:0202"_s}));
}

// A receive whose room-fee rows are all timed is charged the flat fee of its stay at that
// fee's own price, not at the price of the last timed item looked at.
TEST_F(CashCalcRoomChargeTest, AFlatFeeAfterTimedFeesTakesItsOwnPrice)
{
    // The timed row in room 0101 does not fit type T1, whose items are flat. It stays, and F30 is
    // added beside it. The price must be 30; a 40 would be the price of H1 carried over.
    lines({{{u"F_GOODSID"_s, u"H1"_s},
            {u"F_PRICE"_s, money("40")},
            {u"F_ISROOMCOST"_s, 1},
            {u"F_TRANSMITGROUP"_s, u"0101"_s},
            {u"F_STARTDATETIME"_s, moment("13:30:00")}}});
    charge();
    EXPECT_EQ(fees(), (QStringList{u"H1:1:0101"_s, u"F30:1:0101"_s}));
    EXPECT_EQ(value(u"-10000"_s, u"F_PRICE"), cash("30"));
    EXPECT_EQ(value(u"-10000"_s, u"F_GATHERINGSUM"), cash("30"));
}

TEST_F(CashCalcRoomChargeTest, MissingOrAmbiguousDataKeepsTheRunningFee)
{
    charge();
    const QStringList running{u"F30:1:0101"_s};
    struct Case
    {
        const char* name;
        std::function<void()> change;
        QStringList want;
    };
    // The cases run in this order on one bill and build on each other: the closed cost table stays
    // closed until the next case fills it, and room 0999 stays set until then too. Each one must
    // leave the fee as it was, except the last, which removes it.
    const std::vector<Case> cases = {
        {"roomNotInTheList", [this] { room(u"0999"_s); }, running},
        {"costTableClosed", [this] { cds().cdsRoomCostType->Close(); }, running},
        {"twoWindowsHoldTheStay",
         [this] {
             room(u"0101"_s);
             // A stay just begun lies in 0 to 59 and in 0 to 119 alike. With two candidates
             // neither is picked and the running fee stands.
             fillRows(cds().cdsRoomCostType,
                      {cost(u"T1"_s, u"F30"_s, 0, 59), cost(u"T1"_s, u"F60"_s, 0, 119)});
         },
         running},
        {"otherShop", [this] { room(u"0102"_s, u"002"_s); }, running},
        {"roomNotCharged",
         [this] {
             room(u"0101"_s);
             fillRows(cds().cdsRoom, {{{u"F_ID"_s, u"0101"_s},
                                       {u"F_ROOMTYPEID"_s, u"T1"_s},
                                       {u"F_ISCHARGE"_s, 0}}});
         },
         QStringList{}},
    };
    for (const Case& c : cases) {
        c.change();
        charge();
        EXPECT_EQ(fees(), c.want) << c.name;
    }
}

TEST_F(CashCalcRoomChargeTest, AMemberFreeOfRoomFeesLosesThemAndTwoBillsGetConsecutiveIds)
{
    // Two receives: R1 in a flat room with a client, R2 in a timed room without one. One charge
    // gives them -10000 and -9999 in that order.
    fillRows(cds().cdsReceive, {{{u"F_USERID"_s, u"admin"_s},
                                     {u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s},
                                 {u"F_ROOMID"_s, u"0101"_s}, {u"F_CLIENTID"_s, u"M1"_s}},
                                {{u"F_USERID"_s, u"admin"_s}, {u"F_ID"_s, u"R2"_s}, {u"F_SHOPID"_s, u"001"_s},
                                 {u"F_ROOMID"_s, u"0201"_s}}});
    charge();
    EXPECT_EQ(text(u"-10000"_s, u"F_RECEIVEID"), u"R1"_s);
    EXPECT_EQ(text(u"-9999"_s, u"F_RECEIVEID"), u"R2"_s);
    // The freedom from room fees belongs to the member of R1. Its fee row is taken out again on
    // the next charge, while that of R2 stays.
    member(u"VIP"_s, {}, {{u"F_ISROOMCOSTFREE"_s, 1}});
    charge();
    EXPECT_EQ(fees(), QStringList{u"H1:1:0201"_s});
}

// Generated bills priced twice at the same clock: the second run changes nothing, and a
// bill priced again after a reload comes to the same sums.
TEST_F(CashCalcRoomChargeTest, PricingIsIdempotentOverGeneratedBills)
{
    goods({{{u"F_ID"_s, u"F30"_s}, {u"F_PRICE"_s, money("30")}},
           {{u"F_ID"_s, u"H1"_s}, {u"F_PRICE"_s, money("40")}, {u"F_STARTTIMES"_s, money("60")}},
           {{u"F_ID"_s, u"S1"_s}, {u"F_PRICE"_s, money("98")}, {u"F_VIPPRICE"_s, money("88")}},
           {{u"F_ID"_s, u"S2"_s}, {u"F_PRICE"_s, money("33.3333")},
            {u"F_GOODSTYPENAME"_s, u"产品"_s}},
           {{u"F_ID"_s, u"S3"_s}, {u"F_PRICE"_s, money("50")}, {u"F_TIMINGTYPE"_s, 1},
            {u"F_STARTTIMES"_s, money("30")}, {u"F_STARTTIMESPRICE"_s, money("50")},
            {u"F_TIMES"_s, money("15")}, {u"F_TIMESPRICE"_s, money("20")}}});
    // The fixed seed gives the same bills in each run, so the bill number in a failure message can
    // be reproduced. All choices draw from this one sequence: an added or removed draw changes
    // every bill after it.
    QRandomGenerator random(20261216);
    const QStringList items{u"S1"_s, u"S2"_s, u"S3"_s};
    for (int bill = 0; bill < 30; ++bill) {
        if (random.bounded(2) == 0)
            member(u"A"_s, {{u"F_SERVEREBATE"_s, money("85")}, {u"F_GOODSREBATE"_s, money("90")}},
                   {{u"F_ISVIPPRICEBYNOCASH"_s, 1}});
        else
            cds().cdsClient->Close();
        room(random.bounded(2) == 0 ? u"0101"_s : u"0201"_s);
        QList<RowValues> rows;
        // One to six lines, each with one to three pieces, a one in five chance of being a gift,
        // and a start up to 119 minutes before 14:00. Values inside braces are evaluated from left
        // to right, so the order of the draws is fixed.
        const int count = 1 + int(random.bounded(6));
        for (int i = 0; i < count; ++i)
            rows << RowValues{{u"F_GOODSID"_s, items[int(random.bounded(3))]},
                              {u"F_PRICE"_s, money("98")},
                              {u"F_AMOUNT"_s, OleVariant(Currency(1 + int(random.bounded(3))))},
                              {u"F_ISPRESENT"_s, int(random.bounded(5) == 0)},
                              {u"F_STARTDATETIME"_s,
                               OleVariant(TDateTime::fromDateTime(
                                   at("14:00:00").addSecs(-60 * int(random.bounded(120)))))}};
        lines(rows);
        QList<RowValues> ticketRows;
        if (random.bounded(2) == 0)
            ticketRows << RowValues{{u"F_ID"_s, u"T1"_s}, {u"F_TYPE"_s, u"M"_s}, {u"F_STATE"_s, 1},
                                    {u"F_OLDMONEY"_s, money("20")}, {u"F_MONEY"_s, money("20")},
                                    {u"F_ConsumeID"_s, u"1"_s}};
        useTickets(ticketRows);
        // Charging comes first, so the room's fee row is already in the bill when it is priced.
        const auto price = [this] {
            charge();
            priceAll();
        };
        price();
        const QByteArray once = consume().XMLData();
        // The tickets are compared as well, because pricing writes their F_MONEY; a run that cut a
        // ticket further each time would show here.
        const QByteArray ticketsOnce = cds().cdsTicketEdit->XMLData();
        price();
        EXPECT_EQ(consume().XMLData(), once) << bill;
        EXPECT_EQ(cds().cdsTicketEdit->XMLData(), ticketsOnce) << bill;
        const auto sums = [this] {
            QStringList out;
            TClientDataSet walk;
            walk.CloneCursor(&consume(), true);
            for (walk.First(); !walk.Eof(); walk.Next())
                out << walk.FieldByName(u"F_GATHERINGSUM"_s)->AsString();
            return out;
        };
        const QStringList before = sums();
        // Merging the change log and loading the data back gives rows without pending changes, as
        // after a reload. The sums alone are compared, since the record of what changed need not
        // match that of the first run.
        consume().MergeChangeLog();
        consume().SetData(consume().Data());
        price();
        EXPECT_EQ(sums(), before) << bill;
    }
}

TEST(CashCalcServerIdsTest, NewRowsTakeServerIdsOfTheShop)
{
    // The server lives until the end of the test, so it is there for each id requested below.
    InProcessServer server;
    gShopID = u"001"_s;
    const QString first = TCashCalcBehavior::GetConsumeID();
    const QString second = TCashCalcBehavior::GetConsumeID();
    EXPECT_NE(first, second);
    // A dash at position 2 or later rules out an id without one, where indexOf gives -1, and a
    // temporary id such as -10000, whose dash is at 0.
    EXPECT_GE(first.indexOf(u'-'), 2);
    EXPECT_FALSE(TCashCalcBehavior::GetConsumeWorkerID().isEmpty());
    EXPECT_FALSE(TCashCalcBehavior::GetTicketEditID().isEmpty());
    EXPECT_FALSE(TCashCalcBehavior::GetBathAmountID().isEmpty());
    // gShopID is global and would reach the tests that run afterwards. The checks above are
    // EXPECTs, so this line is reached even when one of them fails.
    gShopID.clear();
}

} // namespace
