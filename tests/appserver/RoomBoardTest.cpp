/*
 * Checks that the room and hand tag rows a board prepares follow from the bills in the database,
 * and when those rows are prepared anew. The fixture writes bills, lines and technicians straight
 * into the tables with SQL, so a board takes them in on its first read or after roomsChanged. Its
 * times are set around one moment, kNow, so the expected minutes can be worked out by hand where a
 * test pins the clock. The closing tests need no demo shop: one feeds texts to the list parser,
 * the other turns a file database back one schema step and opens it again.
 */
#include "DialectStore.h"

#include "board/BoardAnswers.h"
#include "board/RoomBoard.h"
#include "store/DemoShop.h"
#include "store/InList.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace Qt::StringLiterals;

namespace {

const QString kShop = u"001"_s;
// The fixture's times are chosen against this moment: at 10:00 a bill opened at 09:50 is 10
// minutes old, and a 90-minute line begun at 09:30 has 60 minutes left. Moving it shifts the
// minutes expected further down.
const QDateTime kNow(QDate(2025, 3, 1), QTime(10, 0));

// The shop id followed by the number padded with zeros to four digits, so roomId(2) is "0010002".
// The SQL uses this id; the board rows are looked up by the show number, "102" for the same room.
QString roomId(int n)
{
    return u"001%1"_s.arg(n, 4, 10, QChar(u'0'));
}

// A shop of six rooms (show numbers 101 to 106) and four hand tags, with
// bills written as the stations' saves leave them.
class RoomBoardTest : public DialectStoreTest
{
protected:
    void SetUp() override
    {
        DialectStoreTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // lines below would run on for a dialect that is being skipped.
        if (IsSkipped())
            return;
        QSqlDatabase db = m_store->database();
        // The tests count on these numbers: six rooms and four hand tags are compared with the
        // packets, and the technicians written below use the workers 001-0001 and 001-0002.
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 6;
        o.handTagsPerShop = 4;
        o.workersPerShop = 4;
        o.members = 0;
        DemoShop::create(db, o, u"admin-pw"_s);
    }

    // The parse result is dereferenced unchecked, so the text must be a valid amount. The driver
    // turns it into the value to bind, which keeps the SQL the same for the dialects.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    // An open bill (no checkout) on a room and, when given, a hand tag.
    void bill(const QString& id, const QString& room, const QTime& opened, const QString& tag = {},
              int persons = 1)
    {
        // F_CHECKOUTID is left out and so stays null, which is what makes the bill open. An empty
        // room or tag is bound as NULL rather than as an empty text, and persons goes into
        // F_AMOUNT, the number the check-in totals add up.
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
                     u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, ?, ?, ?, ?, ?, ?, "
                     u"'admin', 0)"_s,
                     {id, kShop, room.isEmpty() ? QVariant() : QVariant(room),
                      tag.isEmpty() ? QVariant() : QVariant(tag), QDateTime(kNow.date(), opened),
                      persons, money("0")});
    }
    // A line of goods, started and ended at the given times (null: not yet).
    void line(const QString& id, const QString& receive, const QString& goods,
              const QVariant& start, const QVariant& end, const char* sum = "98")
    {
        // The quantity is fixed at 1, so the same sum serves as both price and amount due. A null
        // start is a line still waiting; a start without an end is one under way.
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, goods, start, end, money("1"), money(sum), money(sum)});
    }
    // The worker is either a worker's id or, as in W33, the text "女" for a place that a woman is
    // still to fill. Set named to 1 when the guest asked for that worker.
    void technician(const QString& id, const QString& consume, const QString& worker, int named = 0)
    {
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
                     u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                     u"VALUES (?, ?, '01', ?, ?, ?, ?, '1')"_s,
                     {id, consume, worker, named, money("1"), money("1")});
    }
    static QVariant at(int h, int m) { return QDateTime(kNow.date(), QTime(h, m)); }

    // The rooms of the usual fixture: one of each kind.
    void fillRooms()
    {
        // 102: a bill opened ten minutes ago, nothing ordered.
        bill(u"R2"_s, roomId(2), QTime(9, 50));
        // 103: a 90-minute massage started at 09:30 by worker 1001; a second
        // line waits for a named worker 1002 and for a woman; a tea bill
        // opened at 09:58:30; prepaid less than the lines.
        bill(u"R3"_s, roomId(3), QTime(9, 20), u"00100001"_s, 2);
        // Begun at 09:30 and 90 minutes long, this line ends at 11:00, which leaves the 60 minutes
        // expected at 10:00. With C32 the bill comes to 168 + 168 = 336.
        line(u"C31"_s, u"R3"_s, u"0003"_s, at(9, 30), QVariant(), "168");
        technician(u"W31"_s, u"C31"_s, u"001-0001"_s);
        line(u"C32"_s, u"R3"_s, u"0003"_s, QVariant(), QVariant(), "168");
        technician(u"W32"_s, u"C32"_s, u"001-0002"_s, 1);
        technician(u"W33"_s, u"C32"_s, u"女"_s);
        // The half minute is deliberate: at 10:00 the tea has waited 90 seconds and the board
        // shows 2, where cutting off the seconds would show 1.
        store().exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_STARTDATETIME, "
                     u"F_SHOPID) VALUES ('B3', 'R3', ?, ?, ?)"_s,
                     {roomId(3), QDateTime(kNow.date(), QTime(9, 58, 30)), kShop});
        // 100 paid against lines of 336 gives prepay state 1. Room 104 pays 98 against 98 and gets
        // 2, and room 102, with nothing paid, gets 0.
        store().exec(u"INSERT INTO T_RECEIVE_PREPAY (F_ID, F_RECEIVEID, F_GATHERING, F_TYPE) "
                     u"VALUES ('P3', 'R3', ?, '1')"_s,
                     {money("100")});
        // 104: its one line ended at 09:40; prepaid in full; a stopped clock
        // does not count as a line.
        bill(u"R4"_s, roomId(4), QTime(8, 30));
        line(u"C41"_s, u"R4"_s, u"0001"_s, at(8, 40), at(9, 40), "98");
        line(u"C42"_s, u"R4"_s, u"StopClock"_s, at(9, 0), QVariant(), "0");
        store().exec(u"INSERT INTO T_RECEIVE_PREPAY (F_ID, F_RECEIVEID, F_GATHERING, F_TYPE) "
                     u"VALUES ('P4', 'R4', ?, '1')"_s,
                     {money("98")});
        // 105: checked out at 09:00 and not yet freed.
        store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID = ?"_s, {roomId(5)});
        bill(u"R5"_s, roomId(5), QTime(7, 0));
        store().exec(
            u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_CONSUME, F_EARNEST, "
            u"F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_ODDMENT, F_REBATE, F_REBATEMONEY, "
            u"F_TICKET, F_TYPE, F_USERID, F_CLIENTCANCOSTMONEY, F_INTRODUCERINTEGRAL, "
            u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD) "
            u"VALUES ('K5', ?, ?, 0, 0, 0, 0, 0, 0, 100, 0, 0, '现金', 'admin', 0, 0, 0, 0, "
            u"0, 0)"_s,
            {at(9, 0), kShop});
        // Until this update R5 is an open bill like the others. Tied to K5 it no longer counts:
        // room 105 shows no receive id, and its guest is left out of the check-in total.
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K5' WHERE F_ID = 'R5'"_s);
        // 106: only the free tea of the shop's default tea type (T04).
        bill(u"R6"_s, roomId(6), QTime(9, 45));
        // Goods 0017 are of tea type T04. While that is among the tea types asked for, the line is
        // no order and the room stays "未点单"; with other tea types it counts as one.
        line(u"C61"_s, u"R6"_s, u"0017"_s, at(9, 45), QVariant(), "0");
        // A reservation of room 101 at 11:30.
        store().exec(
            u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, F_SHOPID, "
            u"F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) "
            u"VALUES ('D1', '王先生', ?, 'admin', '正常', ?, ?, ?, ?, 0)"_s,
            {at(8, 0), kShop, roomId(1), at(11, 30), at(12, 30)});
    }
};

// The value of a field of the row whose key field has the key, as text;
// "-" for null.
QString cell(const DataPacket& p, const QString& keyField, const QString& key, const QString& field)
{
    // Fatal assertions need a function returning void, so this one records plain failures and
    // carries on. Rows are searched in order and the first match wins; a key that is not found
    // adds a failure and gives an empty text, which differs from the "-" of a null.
    const int k = p.fieldIndex(keyField);
    const int f = p.fieldIndex(field);
    EXPECT_GE(f, 0) << field.toStdString();
    for (int r = 0; r < p.recordCount(); ++r) {
        if (p.value(r, k).toString() == key)
            return p.isNull(r, f) ? u"-"_s : p.value(r, f).toString();
    }
    ADD_FAILURE() << "no row " << key.toStdString();
    return {};
}

} // namespace

TEST_P(RoomBoardTest, EachRoomShowsWhatItsBillsSay)
{
    fillRooms();
    // The tea screen filters the rooms by their area.
    store().exec(u"UPDATE T_ROOM SET F_ROOMAREANAME = '东区' WHERE F_ID = ?"_s, {roomId(6)});
    // Pinned before the read, because the minutes and the modify time are worked out while the
    // rows are prepared.
    ScopedFixedClock clock(kNow);
    RoomBoard board(store());
    const std::shared_ptr<const BoardSnapshot> s = board.read(kShop);
    EXPECT_EQ(s->lastModifyTime(), u"2025-03-01 10:00:00"_s);
    // Decoding the bytes checks what a station would receive, not just the packet held in memory.
    const auto rooms = DataPacketCodec::decode(s->roomBytes);
    ASSERT_EQ(rooms->recordCount(), 6);

    struct Case
    {
        const char16_t* show;
        const char16_t* field;
        const char16_t* value;
    };
    // Room 103 shows the most at once: 1001 is at work, the named 1002 still waits and so carries
    // "@+", and the unfilled "女" place gives "女1" and a vacancy of 1. Its F_AMOUNT of 2 is the
    // persons on the bill, not its two lines.
    const Case cases[] = {
        {u"101", u"F_STATE", u"空闲"},
        {u"101", u"F_CheckIn", u"0"},
        {u"101", u"F_NODOTIME", u"-"},
        {u"101", u"F_RoomAwokeTime", u"-"},
        {u"101", u"F_DESTINEINFO", u"11:30"},
        {u"102", u"F_STATE", u"未点单"},
        {u"102", u"F_CheckIn", u"1"},
        {u"102", u"F_NODOAMOUNT", u"1"},
        {u"102", u"F_NODOTIME", u"10"},
        {u"102", u"F_RECEIVEID", u"R2"},
        {u"102", u"F_PREPAYSTATE", u"0"},
        {u"103", u"F_STATE", u"使用中"},
        {u"103", u"F_AMOUNT", u"2"},
        {u"103", u"F_NODOAMOUNT", u"0"},
        {u"103", u"F_OVERAMOUNT", u"0"},
        {u"103", u"F_RoomAwokeTime", u"60"},
        {u"103", u"F_ENDDATETIME", u"2025-03-01 11:00:00"},
        {u"103", u"F_WORKERSTR", u"1001,@+1002"},
        {u"103", u"F_WAITNAMEDID", u"1002"},
        {u"103", u"F_WorkerVancacyStr", u"女1"},
        {u"103", u"F_VANCACY", u"1"},
        {u"103", u"F_TEABILLSTR", u"茶水:2"},
        {u"103", u"F_HANDBRANDID", u"00100001"},
        {u"103", u"F_PREPAYSTATE", u"1"},
        {u"104", u"F_STATE", u"已完成"},
        {u"104", u"F_OVERAMOUNT", u"1"},
        {u"104", u"F_ENDDATETIME", u"2025-03-01 09:40:00"},
        {u"104", u"F_RoomAwokeTime", u"-"},
        {u"104", u"F_WORKERSTR", u"-"},
        {u"104", u"F_PREPAYSTATE", u"2"},
        {u"105", u"F_STATE", u"已结账"},
        {u"105", u"F_CHECKOUTMINUTES", u"60"},
        {u"105", u"F_RECEIVEID", u"-"},
        {u"106", u"F_STATE", u"未点单"},
        {u"106", u"F_NODOTIME", u"15"},
        {u"106", u"F_ROOMAREANAME", u"东区"},
        {u"105", u"F_ROOMAREANAME", u"-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(*rooms, u"F_ROOMSHOWID"_s, QString::fromUtf16(c.show),
                       QString::fromUtf16(c.field)),
                  QString::fromUtf16(c.value))
            << QString::fromUtf16(c.show).toStdString() << " "
            << QString::fromUtf16(c.field).toStdString();

    // R3 alone carries a hand tag, so tag 001 is taken and the others are free. Its vacancy is the
    // same open place as room 103's, named here by the technician row W33.
    const auto tags = DataPacketCodec::decode(s->handBrandBytes);
    EXPECT_EQ(tags->recordCount(), 4);
    EXPECT_EQ(cell(*tags, u"F_SHOWID"_s, u"001"_s, u"F_STATE"_s), u"占用"_s);
    EXPECT_EQ(cell(*tags, u"F_SHOWID"_s, u"001"_s, u"F_VANCACY"_s), u"1"_s);
    EXPECT_EQ(cell(*tags, u"F_SHOWID"_s, u"001"_s, u"F_VANCACYIDS"_s), u"W33"_s);
    EXPECT_EQ(cell(*tags, u"F_SHOWID"_s, u"002"_s, u"F_STATE"_s), u"空闲"_s);

    // The rows of the filter board and the screens: in-use rooms as "占用".
    const DataPacket& states = *s->roomStates;
    EXPECT_EQ(cell(states, u"F_SHOWID"_s, u"103"_s, u"F_State"_s), u"占用"_s);
    EXPECT_EQ(cell(states, u"F_SHOWID"_s, u"103"_s, u"F_CHECKINAMOUNT"_s), u"2"_s);
    EXPECT_EQ(cell(states, u"F_SHOWID"_s, u"103"_s, u"F_workerAwoke"_s), u"1001:60"_s);
    EXPECT_EQ(cell(states, u"F_SHOWID"_s, u"101"_s, u"F_State"_s), u"空闲"_s);
    // One guest each in 102, 104 and 106 and two in 103 make 5.
    EXPECT_EQ(s->totalCheckInAmount, 5);
}

TEST_P(RoomBoardTest, TheAnswersOfTheBoardMethods)
{
    fillRooms();
    RoomBoard board(store());
    const auto own = board.read(kShop);
    EXPECT_EQ(own->options.teaTypes, QStringList{u"T04"_s});

    // The parameter lists, as the station reads them back.
    const TParams only = TParams::fromCbor(BoardAnswers::showParams(*own, false).toCbor());
    EXPECT_EQ(only.ParamByName(u"ROOMLASTMODIFYTIME").AsString(), own->lastModifyTime());
    EXPECT_EQ(DataPacketCodec::decode(only.ParamByName(u"ROOMDATA").AsBytes())->recordCount(), 6);
    EXPECT_THROW(only.ParamByName(u"HANDBRANDDATA"), EDatabaseError);
    const TParams all = BoardAnswers::showParams(*own, true);
    EXPECT_EQ(DataPacketCodec::decode(all.ParamByName(u"HANDBRANDDATA").AsBytes())->recordCount(),
              4);

    // The room-state rows with the shop's own lists come from the prepared
    // data; with other tea types they are worked out and not kept.
    int total = 0;
    const OleVariant rows = BoardAnswers::roomStates(board, kShop, u"'T04'"_s, u"'0001'"_s, total);
    // Compares the packets themselves, not their contents: the matching tea list must hand out the
    // prepared rows without building them again.
    EXPECT_EQ(rows.packet(), own->roomStates);
    EXPECT_EQ(total, 5);
    const OleVariant other = BoardAnswers::roomStates(board, kShop, u"'T01'"_s, {}, total);
    // With T01 as the tea type, the T04 tea in room 106 is an ordinary order, so the count of
    // bills without one drops to 0.
    EXPECT_EQ(cell(*other.packet(), u"F_SHOWID"_s, u"106"_s, u"F_NODOAMOUNT"_s), u"0"_s);
    // Working out rows for other tea types must leave the prepared snapshot in place, or later
    // readers would get rows made for someone else's list.
    EXPECT_EQ(board.read(kShop), own);
    EXPECT_THROW(BoardAnswers::roomStates(board, kShop, u"'T04"_s, {}, total), EConvertError);
    // One preparation covers the whole test: neither the rows for T01 nor the list with the
    // unclosed quote adds to the count.
    EXPECT_EQ(board.preparations(), 1);
}

TEST_P(RoomBoardTest, AChangeMarkedByAnotherServerIsSeenAtTheNextRead)
{
    RoomBoard here(store());
    RoomBoard there(store()); // a second server on the same database
    const auto before = here.read(kShop);
    EXPECT_EQ(cell(*before->rooms, u"F_ROOMSHOWID"_s, u"102"_s, u"F_STATE"_s), u"空闲"_s);
    EXPECT_EQ(here.read(kShop), before) << "nothing changed: the prepared data is kept";
    EXPECT_EQ(here.preparations(), 1);

    // This SQL marks nothing by itself; the call to roomsChanged does. The row goes in first, so
    // that a read prompted by the mark already finds the bill.
    bill(u"R2"_s, roomId(2), QTime(9, 50));
    there.roomsChanged(kShop);
    EXPECT_EQ(cell(*here.read(kShop)->rooms, u"F_ROOMSHOWID"_s, u"102"_s, u"F_STATE"_s),
              u"未点单"_s);
    EXPECT_EQ(here.preparations(), 2);
}

TEST_P(RoomBoardTest, RequestsWaitingForOneShopAreOnePreparation)
{
    // Two promises hold the first preparation still: entered tells the test it has begun, and
    // release lets it go on. The hooks capture these locals by reference, so they are declared
    // before the board and outlive it.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    RoomBoard::Hooks hooks;
    hooks.beforePreparation = [&](const QString&) {
        // Later preparations must pass straight through. Setting the same promise a second time
        // would throw.
        if (calls++ == 0) {
            entered.set_value();
            released.wait();
        }
    };
    QStringList announced;
    std::mutex m;
    hooks.prepared = [&](const QString& shop) {
        std::lock_guard lock(m);
        announced << shop;
    };
    RoomBoard board(store(), hooks);
    board.request(kShop);
    // Without this wait the ten requests could join the first one before it starts, and the count
    // would be 1 instead of 2.
    entered.get_future().wait(); // the first preparation is under way
    for (int i = 0; i < 10; ++i)
        board.request(kShop);
    board.request(u"999"_s); // no such shop: never queued
    // This has to come before waitIdle, which would otherwise wait for a preparation that is
    // itself waiting to be released.
    release.set_value();
    board.waitIdle();
    // The first preparation may have read the tables before the ten requests came, so it cannot
    // answer them; one more answers them together. That makes two, both announced for the shop.
    EXPECT_EQ(board.preparations(), 2);
    EXPECT_EQ(announced, (QStringList{kShop, kShop}));
}

TEST_P(RoomBoardTest, AShopThatDoesNotExistGetsEmptyRowsKeptNowhere)
{
    RoomBoard board(store());
    const auto s = board.read(u"no-such-shop"_s);
    EXPECT_EQ(s->rooms->recordCount(), 0);
    EXPECT_EQ(s->roomJson, u"[]"_s);
    board.roomsChanged(u"no-such-shop"_s);
    board.waitIdle();
    EXPECT_EQ(board.preparations(), 0);
    // Neither the read nor roomsChanged may leave a stamp row for an unknown shop, or made-up ids
    // would fill the table.
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM KIV_BOARDSTAMP"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_P(RoomBoardTest, TheFastJsonKeepsTheRoomsTheFilterLists)
{
    fillRooms();
    RoomBoard board(store());
    const auto s = board.read(kShop);
    // Reads the show numbers back from the JSON in the order written, so the cases check the order
    // of the rooms as well as the choice.
    auto showIds = [&](const FastRoomFilter& f) {
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(fastRoomJson(*s, f).toUtf8()).array())
            out << v.toObject().value(u"F_ROOMSHOWID"_s).toString();
        return out;
    };
    struct Case
    {
        const char* name;
        QString states, types, floors, amounts;
        QStringList rooms;
    };
    // An empty list sets no limit, which is why "all" returns the six rooms. A list that matches
    // no room, as in "none", gives an empty array. Brackets, quotes and a leading space are
    // accepted as the stations send them.
    const Case cases[] = {
        {"all", {}, {}, {}, {}, {u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s, u"106"_s}},
        {"states", u" ('空闲','未点单')"_s, {}, {}, {}, {u"101"_s, u"102"_s, u"106"_s}},
        {"type and floor", {}, u"'00102','00103'"_s, u"1"_s, {}, {u"102"_s, u"103"_s, u"106"_s}},
        {"places", {}, {}, {}, u"(1)"_s, {u"104"_s}},
        {"none", u"'维修'"_s, {}, {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showIds(FastRoomFilter::parse(c.states, c.types, c.floors, c.amounts)), c.rooms)
            << c.name;
    EXPECT_EQ(fastRoomJson(*s, FastRoomFilter::parse(u"'维修'"_s, {}, {}, {})), u"[]"_s);
    const QJsonObject first =
        QJsonDocument::fromJson(s->roomJson.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(first.value(u"F_STATE"_s).toString(), u"空闲"_s);
    EXPECT_EQ(first.value(u"F_NODOTIME"_s).toString(), QString()) << "null as an empty text";

    // Caught by hand because the message matters too: it must name the floor list, so that the
    // user knows which of the four lists was refused.
    try {
        FastRoomFilter::parse({}, {}, u"1) OR (1=1"_s, {});
        ADD_FAILURE() << "a malformed floor list passed";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.message().startsWith(u"楼层列表格式错误"_s)) << e.message().toStdString();
    }
}

// The TEST_P bodies above are patterns that run once they are instantiated with the dialects; the
// plain TESTs below do not depend on this.
KIV_INSTANTIATE_FOR_DIALECTS(RoomBoardTest);

TEST(InList, ValuesOfTheStationsInListsAndClearErrorsForAnythingElse)
{
    struct Good
    {
        QString text;
        QStringList values;
    };
    // Blank text is a list of no values, while a pair of quotes is one empty value. Outer brackets
    // and quotes are optional and spaces around a value are dropped, so "( 'a' , b )" gives a and
    // b. Inside quotes a comma belongs to the value and a doubled quote stands for one.
    const Good good[] = {
        {u""_s, {}},
        {u"   "_s, {}},
        {u" ('空闲','未点单')"_s, {u"空闲"_s, u"未点单"_s}},
        {u"'101','102'"_s, {u"101"_s, u"102"_s}},
        {u"'101'"_s, {u"101"_s}},
        {u"3,4"_s, {u"3"_s, u"4"_s}},
        {u"( 'a' , b )"_s, {u"a"_s, u"b"_s}},
        {u"'it''s','x,y'"_s, {u"it's"_s, u"x,y"_s}},
        {u"''"_s, {QString()}},
    };
    for (const Good& g : good)
        EXPECT_EQ(parseInList(g.text), g.values) << g.text.toStdString();

    // Unlike blank text, "()" is refused, as are empty places between or after commas, a second
    // pair of brackets and anything following a closed quote or bracket.
    const QString bad[] = {
        u"('空闲'"_s,      u"'空闲"_s, u"'a',,'b'"_s, u"'a',"_s, u",'a'"_s, u"()"_s,
        u"('a') or 1=1"_s, u"a b"_s,   u"'a' 'b'"_s,  u"'a'b"_s, u"a;b"_s,  u"(('a'))"_s,
    };
    for (const QString& b : bad) {
        try {
            parseInList(b);
            ADD_FAILURE() << "accepted " << b.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.message().startsWith(u"编号列表格式错误"_s)) << e.message().toStdString();
        }
    }
}

// A database made before the bill tables gets them, the payment group of a
// receive, the open-bill indexes and the board marks, with its rows kept.
TEST(RoomBoardSchema, AnOlderDatabaseGetsTheBillTables)
{
    QTemporaryDir dir;
    StoreSettings settings;
    settings.file = dir.filePath(u"kiv.db"_s);
    {
        // Opening a new file builds the current schema, which is then taken back by hand. The
        // block closes this store before the second one opens the same file, since the upgrade
        // happens in open().
        Store store(settings);
        store.open();
        for (const char16_t* t :
             {u"T_TEABILL", u"T_GRATISTCONSUME", u"T_SYN_RECEIVEACTION", u"T_ONLINEECoupon",
              u"T_BACKUP_CHECKOUT", u"T_BACKUP_RECEIVE", u"T_BACKUP_CONSUME",
              u"T_BACKUP_CONSUMEWORKER", u"KIV_BOARDSTAMP"})
            store.exec(u"DROP TABLE "_s + QString::fromUtf16(t));
        for (const char16_t* i : {u"T_RECEIVE_I1", u"T_RECEIVE_I2", u"T_CONSUME_I1"})
            store.exec(u"DROP INDEX "_s + QString::fromUtf16(i));
        store.exec(u"ALTER TABLE T_RECEIVE DROP COLUMN F_PAYID"_s);
        // With the row left in place, the next open would take step 7 as done and would not bring
        // back what was dropped above.
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 7"_s);
        // Written after the column is dropped, so R1 is a true old row: it must survive the
        // upgrade and read null in the new F_PAYID.
        store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_EARNEST, "
                   u"F_USERID, F_ISSTROKECARD) VALUES ('R1', '001', '2025-03-01', 1, 0, 'a', 0)"_s);
    }
    Store store(settings);
    store.open();
    // At least 7, so that schema steps added later do not break this test.
    EXPECT_GE(store.schemaVersion(), 7);
    QSqlQuery q = store.exec(u"SELECT F_ID, F_PAYID FROM T_RECEIVE"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"R1"_s);
    EXPECT_TRUE(q.value(1).isNull());
    QSqlQuery idx = store.exec(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                               u"name IN ('T_RECEIVE_I1', 'T_RECEIVE_I2', 'T_CONSUME_I1')"_s);
    ASSERT_TRUE(idx.next());
    EXPECT_EQ(idx.value(0).toInt(), 3);
    // The inserts show that the tables came back with the columns named here, which a check for
    // the table names would not.
    store.exec(
        u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, currentPrice) VALUES ('E1', 'T', ?)"_s,
        {store.driver().moneyValue(*Currency::parse(u"9.9"_s))});
    store.exec(u"INSERT INTO T_BACKUP_CONSUME (F_DELETEID, F_RECEIVEID_DELETEID, F_ID) "
               u"VALUES ('X1', 'X0', 'C1')"_s);
    // The stamp table has just been made and is empty, so the first touch has to create the shop's
    // row and the second to raise it, giving 2.
    RoomBoardData::touch(store, u"001"_s);
    RoomBoardData::touch(store, u"001"_s);
    EXPECT_EQ(RoomBoardData::readStamp(store, u"001"_s), 2);
}
