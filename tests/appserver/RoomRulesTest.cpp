/*
 * Drives the rule clients against a server on loopback and checks what they leave behind in the
 * database. The fixture starts the server for the dialect under test, installs a connection pool
 * and seeds shop 900 by SQL. The tests then change things through a client and read the outcome
 * back in two ways, by SQL on the server's own store and, for rooms, through the state client as a
 * board would. Seeded state words often disagree with the seeded bills, so a correct word
 * afterwards has to come from the server. The schema test at the end uses no server: it ages a
 * database file of its own and opens it again.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HandBrandTypeRuleClient.h"
#include "proxies/NoticeRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Written into each row the fixture helpers add that has a shop column. The tests pass 001 where
// they need a different shop, so the two ids must stay distinct.
const QString kRoomShop = u"900"_s;

// The room, hand-tag, floor and notice methods as a station reaches them, on
// loopback, over a small shop of their own beside the demo chain.
class RoomRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it provides the server used below. A skip raised in
        // its SetUp returns from that function alone, so it has to be asked for here before the
        // server is touched.
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // The tests build their clients without passing any connection, so the pool must be in
        // place before the first test body runs.
        server->installPool(2, 5000);
        buildShop();
    }
    // The test framework calls TearDown after a skipped SetUp too, so removePool also runs when no
    // pool was installed.
    void TearDown() override { TestServer::removePool(); }

    // The store inside the running server, not a second connection to a copy. Seeding and checking
    // through it bypasses the rule methods.
    Store& store() { return server->server().store(); }
    // Amounts pass through the driver so that they are bound in the form the current dialect takes
    // for money.
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    // A time of today by Clock, used for the times of the seeded bills and lines.
    static QVariant at(int h, int m) { return QDateTime(Clock::currentDate(), QTime(h, m)); }

    // The arguments come as id, show number, state, but the statement binds state before shop and
    // show number; keep the bind list in step with the placeholders when adding a column. The room
    // type is fixed to 90001, which buildShop creates.
    void room(const QString& id, const QString& show, const QString& state)
    {
        store().exec(u"INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, F_CHECKINAMOUNT, "
                     u"F_SHOPID, F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, F_LEAST, "
                     u"F_ISAUDIOMUTING, F_ISAUTOTEAREMIND, F_ISCHECKOUTALL) "
                     u"VALUES (?, '90001', ?, 2, 0, ?, ?, 0, 0, 0, ?, 0, 1, 0)"_s,
                     {id, state, kRoomShop, show, money(0)});
    }
    // The id and the number shown are separate values: tag H1 shows 801, and it is the 801 that
    // appears in the server's messages.
    void tag(const QString& id, const QString& show, const QString& state)
    {
        store().exec(
            u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_TYPE, F_ISHIDE) "
            u"VALUES (?, ?, ?, ?, '随意', 0)"_s,
            {id, kRoomShop, state, show});
    }
    // An empty room or tag id is stored as NULL, not as an empty text. F_CHECKOUTID is left out of
    // the insert, which is what makes the bill an open one until checkOut fills it.
    void bill(const QString& id, const QString& roomId, const QString& tagId = {})
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
                     u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, ?, ?, ?, ?, 1, ?, 'admin', 0)"_s,
                     {id, kRoomShop, roomId.isEmpty() ? QVariant() : QVariant(roomId),
                      tagId.isEmpty() ? QVariant() : QVariant(tagId), at(8, 0), money(0)});
    }
    // A null end means the line is still running. The price and the sum are both 98 for an amount
    // of 1, so the row agrees with itself.
    void line(const QString& id, const QString& receive, const QString& goods,
              const QVariant& start, const QVariant& end, const QString& worker = {})
    {
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, goods, start, end, money(1), money(98), money(98)});
        // The worker row takes its id from the line's, so C31 gives WC31 and ids stay unique as
        // long as each line has one worker.
        if (!worker.isEmpty())
            store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, "
                         u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                         u"VALUES (?, ?, '01', ?, 0, ?, ?, '1')"_s,
                         {QString(u"W"_s + id), id, worker, money(1), money(1)});
    }
    // Closes the bill in the table and does nothing else. The words of its room and tag stay as
    // they were until a test calls one of the update methods, which is how those methods get
    // something to correct.
    void checkOut(const QString& receive)
    {
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = ?"_s, {receive});
    }

    // Six rooms (901 to 906) of one type, three hand tags, bills of each kind:
    //   9001 no bill, a stale "使用中"   9002 a bill without lines (tag H1)
    //   9003 a line running (tag H2)     9004 every line ended, a stopped clock
    //   9005 only the free tea           9006 no bill, "已结账"
    void buildShop()
    {
        store().exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
                     u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '九号店', 1, 1, 1, 1, 1)"_s,
                     {kRoomShop});
        store().exec(
            u"INSERT INTO T_ROOMTYPE (F_ID, F_NAME, F_SHOPID) VALUES ('90001', '包间', ?)"_s,
            {kRoomShop});
        // The doubled quotes are SQL escapes, so the stored value is T04 with a single quote on
        // each side. That is the same quoted form the hand-tag test passes to GetByShopID.
        store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) "
                     u"VALUES (?, 'DefaultTeaType', '''T04''')"_s,
                     {kRoomShop});
        // The words are deliberately out of step with the bills added below: 9001 claims to be in
        // use without a bill, while 9003 claims to be free with a line running. An update that did
        // nothing would therefore be noticed.
        room(u"9001"_s, u"901"_s, u"使用中"_s);
        room(u"9002"_s, u"902"_s, u"空闲"_s);
        room(u"9003"_s, u"903"_s, u"空闲"_s);
        room(u"9004"_s, u"904"_s, u"空闲"_s);
        room(u"9005"_s, u"905"_s, u"空闲"_s);
        room(u"9006"_s, u"906"_s, u"已结账"_s);
        // The tags start out wrong as well: H1 and H2 say free although B2 and B3 hold them, and
        // H3 says taken although no bill names it.
        tag(u"H1"_s, u"801"_s, u"空闲"_s);
        tag(u"H2"_s, u"802"_s, u"空闲"_s);
        tag(u"H3"_s, u"803"_s, u"占用"_s);
        bill(u"B2"_s, u"9002"_s, u"H1"_s);
        bill(u"B3"_s, u"9003"_s, u"H2"_s);
        line(u"C31"_s, u"B3"_s, u"0003"_s, at(8, 10), QVariant(), u"001-0001"_s);
        // This line has ended while C31 on the same bill still runs, so 9003 tells whether one
        // running line is enough to keep a room in use.
        line(u"C32"_s, u"B3"_s, u"0003"_s, at(8, 5), at(8, 50), u"001-0002"_s);
        bill(u"B4"_s, u"9004"_s);
        line(u"C41"_s, u"B4"_s, u"0001"_s, at(8, 10), at(9, 0), u"001-0003"_s);
        // The end is null as for a running line, yet 9004 is expected to count as finished. It is
        // the goods id StopClock that sets the row apart.
        line(u"C42"_s, u"B4"_s, u"StopClock"_s, at(8, 30), QVariant());
        bill(u"B5"_s, u"9005"_s);
        // Also without an end, so 9005 would look in use if this goods id were treated like the
        // others.
        line(u"C51"_s, u"B5"_s, u"0017"_s, at(8, 10), QVariant());
    }

    QString stored(const QString& sql, const QVariantList& binds)
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // The column is pasted into the statement and not bound, since a name cannot be a bind value.
    // This also lets a caller pass an expression, as the COALESCE on F_WORKERID does.
    QString roomColumn(const QString& roomId, const QString& column)
    {
        return stored(u"SELECT %1 FROM T_ROOM WHERE F_ID = ?"_s.arg(column), {roomId});
    }
    QString tagState(const QString& id)
    {
        return stored(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = ?"_s, {id});
    }
    // Answers -1 when the query yields no row, so that a check for 0 cannot pass by accident.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A field of a row of a packet, found by its id field.
    static QString cell(const DataPacket& p, const QString& idField, const QString& id,
                        const QString& name)
    {
        // The key column is looked up once and the rows are scanned in order, so the first match
        // wins if an id occurs twice.
        const int key = p.fieldIndex(idField);
        for (int r = 0; r < p.recordCount(); ++r) {
            if (p.value(r, key).toString() == id)
                return p.value(r, p.fieldIndex(name)).toString();
        }
        // ADD_FAILURE marks the test as failed but does not leave it. A caller that expects an
        // empty text still fails when the row is absent, even though the value returned here
        // matches.
        ADD_FAILURE() << "no row " << id.toStdString();
        return {};
    }
    // The room's field as the boards read it now.
    QString boardField(const QString& roomId, const QString& name)
    {
        // Each call asks the server again, so the value reflects the change made just before it
        // and not a list kept from earlier. The rooms arrive as encoded bytes in the ROOMDATA
        // parameter and are decoded here.
        const TParams list = TRoomStateRuleClient().GetOnlyRoomForShow(kRoomShop);
        const auto rooms = DataPacketCodec::decode(list.ParamByName(u"ROOMDATA").AsBytes());
        return cell(*rooms, u"F_ROOMID"_s, roomId, name);
    }
};

// The delta of a window that appended the same row twice: the first insert
// is sound, the second collides with it.
OleVariant twiceInserted(const QList<std::pair<QString, OleVariant>>& row)
{
    TClientDataSet ds;
    // The column type follows the value given: an Int makes an integer field, anything else a text
    // of up to 50 characters. Only the types used by the callers are covered, so a date or a
    // decimal would travel as text.
    for (const auto& [name, value] : row) {
        if (value.type() == OleVariant::Type::Int)
            ds.AddFieldDef(name, ftInteger);
        else
            ds.AddFieldDef(name, ftString, 50);
    }
    ds.CreateDataSet();
    std::vector<OleVariant> values;
    for (const auto& field : row)
        values.push_back(field.second);
    ds.AppendRecord(values);
    ds.AppendRecord(values);
    return ds.Delta();
}

// The delta of new rows with these fields (integers for int values, texts otherwise).
OleVariant newRows(const QStringList& aFields, const QList<QList<OleVariant>>& aRows)
{
    TClientDataSet ds;
    for (qsizetype f = 0; f < aFields.size(); ++f) {
        // The first row decides the type of each column, so later rows must use the same types.
        // QList::value gives a default value when there is no first row, where indexing would run
        // past the end.
        if (aRows.value(0).value(f).type() == OleVariant::Type::Int)
            ds.AddFieldDef(aFields[f], ftInteger);
        else
            ds.AddFieldDef(aFields[f], ftString, 50);
    }
    ds.CreateDataSet();
    for (const QList<OleVariant>& row : aRows)
        ds.AppendRecord(std::vector<OleVariant>(row.begin(), row.end()));
    return ds.Delta();
}

} // namespace

// What the boards and the cashier cannot use is refused by the server, whatever the station
// checked: two seats of a room with one number or name, charge bands that give a minute to two
// bands or none starting at 0, a room type that rooms still have, scheme rooms that cannot be
// read back as ids.
TEST_P(RoomRulesTest, RoomSetUpThatTheBoardsCouldNotUseIsRefused)
{
    // The seat the refused ones collide with: number 01, name A1, in room 9001.
    store().exec(u"INSERT INTO T_ROOMSEAT (F_ID, F_SHOPID, F_SEATID, F_SEATSHOWID, F_ROOMID) "
                 u"VALUES ('S1', ?, '01', 'A1', '9001')"_s,
                 {kRoomShop});
    // One counter shared by the three builders below, so that no two rows get the same id. A case
    // can then be refused only for the reason it names, not for a reused key.
    int next = 0;
    const auto seat = [&](const char16_t* aNumber, const char16_t* aName) {
        const QString id = u"S9%1"_s.arg(++next);
        return newRows(
            {u"F_ID"_s, u"F_SHOPID"_s, u"F_SEATID"_s, u"F_SEATSHOWID"_s, u"F_ROOMID"_s},
            {{OleVariant(id), OleVariant(kRoomShop), OleVariant(QString::fromUtf16(aNumber)),
              OleVariant(QString::fromUtf16(aName)), OleVariant(u"9001"_s)}});
    };
    // Bands of a type of their own each, in the order the window lists them.
    const auto bands = [&](std::initializer_list<std::pair<int, int>> aBands) {
        // The type id comes from the tens of the counter. After the three seats it stands at 3, so
        // the first two bands get ids 9904 and 9905 with type 9T0; the counter then jumps to 10
        // and the next call gets 9911 and 9912 with type 9T1. Braced lists are evaluated left to
        // right, so the increment comes before the division. More than nine bands in one call
        // would spill into the next type.
        QList<QList<OleVariant>> rows;
        for (const auto& [start, end] : aBands)
            rows.append({OleVariant(9900 + ++next), OleVariant(u"0001"_s),
                         OleVariant(u"9T%1"_s.arg(next / 10)), OleVariant(start), OleVariant(end),
                         OleVariant(kRoomShop)});
        // Moves to the next ten, so the next call starts a new type and its bands are not judged
        // together with those saved before.
        next = (next / 10 + 1) * 10;
        return newRows({u"F_AUTOID"_s, u"F_GOODSID"_s, u"F_ROOMTYPEID"_s, u"F_STARTMINUTE"_s,
                        u"F_ENDMINUTE"_s, u"F_SHOPID"_s},
                       rows);
    };
    // The room list is a single text that carries its own quotes and commas, as in 'R01','R03',
    // and is sent exactly as given.
    const auto scheme = [&](const char16_t* aRooms) {
        return newRows(
            {u"F_AUTOID"_s, u"F_TYPE"_s, u"F_INTERVALMINUTE"_s, u"F_SHOPID"_s, u"F_ROOMID"_s,
             u"F_STATE"_s},
            {{OleVariant(9800 + ++next), OleVariant(1), OleVariant(30), OleVariant(kRoomShop),
              OleVariant(QString::fromUtf16(aRooms)), OleVariant(1)}});
    };
    // Builds the deletion as a window would: load the types, remove one locally and take the
    // delta. The load and the Save in the case list both pass 4, and the two must stay alike.
    TClientDataSet types;
    types.SetData(TBaseInfoRuleClient().GetAllByShopID(4, true, true, kRoomShop));
    // The deletion acts on the current row, so the test must stop here if 90001 is not found;
    // going on could delete another type.
    ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"90001"_s)));
    types.Delete();
    const OleVariant usedTypeGone = types.Delta();

    struct Case
    {
        const char* what;
        std::function<void(int&, QString&)> save;
        // True when the server must accept the delta, false when it must refuse and leave the
        // store untouched.
        bool stored;
    };
    // The delta is captured by value because the inner function is called long after this one has
    // returned.
    const auto seats = [](OleVariant aDelta) {
        return [aDelta](int& n, QString& m) { TRoomRuleClient().SaveRoomSeat(aDelta, n, m); };
    };
    // The empty first argument stands for no change to the types themselves, so the outcome
    // depends on the bands alone.
    const auto typeBands = [](OleVariant aDelta) {
        return [aDelta](int& n, QString& m) {
            TRoomRuleClient().SaveRoomType(OleVariant(), aDelta, n, m);
        };
    };
    const auto schemes = [](OleVariant aDelta) {
        return [aDelta](int& n, QString& m) { TRemindSchemeRuleClient().Save(aDelta, n, m); };
    };
    // The cases share one store and run in order, so what is accepted stays for the later ones.
    // Seat 02 named A1 is refused for its name, and seat 02 named B2 then passes, which it could
    // not if the refused row had been kept. Bands include both ends: 0-59 and 60-119 meet without
    // overlap, 0-60 and 60-120 both claim minute 60, and 0-0 is a valid band of one minute. A gap
    // between bands is allowed, a missing start at 0 is not.
    const Case cases[] = {
        {"a seat numbered as one there", seats(seat(u"01", u"B2")), false},
        {"a seat named as one there", seats(seat(u"02", u"A1")), false},
        {"a seat of its own", seats(seat(u"02", u"B2")), true},
        {"bands 0-59 and 60-119", typeBands(bands({{0, 59}, {60, 119}})), true},
        {"bands 0-60 and 60-120, sharing minute 60", typeBands(bands({{0, 60}, {60, 120}})), false},
        {"bands 10-59 and 60-119, none from 0", typeBands(bands({{10, 59}, {60, 119}})), false},
        {"two bands from 0", typeBands(bands({{0, 30}, {0, 59}})), false},
        {"one band 0-0", typeBands(bands({{0, 0}})), true},
        {"bands with a gap, 0-29 and 60-90", typeBands(bands({{0, 29}, {60, 90}})), true},
        {"a band running backwards", typeBands(bands({{0, 59}, {120, 90}})), false},
        {"a room type rooms still have",
         [&](int& n, QString& m) { TBaseInfoRuleClient().Save(4, usedTypeGone, n, m); }, false},
        {"scheme rooms R01 and R03", schemes(scheme(u"'R01','R03'")), true},
        {"a scheme room with a quote in it", schemes(scheme(u"'R0'1'")), false},
        {"scheme rooms spliced", schemes(scheme(u"'R01') OR ('1'='1")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, since the accepted ones before it have changed the store.
        const QStringList before = wholeStoreDump(store());
        // Starts at a value that is neither success nor the expected failure, so a call that never
        // sets the count is noticed.
        int errors = -1;
        QString message;
        c.save(errors, message);
        EXPECT_EQ(errors == 0, c.stored) << message.toStdString();
        if (!c.stored) {
            // A refusal counts as one error for the whole delta, also when the delta holds two
            // bands.
            EXPECT_EQ(errors, 1);
            EXPECT_FALSE(message.isEmpty());
            EXPECT_EQ(wholeStoreDump(store()), before) << "nothing of it is kept";
        }
    }
    // The seeded S1 and the one accepted seat.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMSEAT WHERE F_ROOMID = '9001'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_ID = '90001'"_s), 1);
}

TEST_P(RoomRulesTest, RoomStatesFollowTheOpenBillsAndTheBoardsShowThem)
{
    TRoomRuleClient p;
    // Every room of the shop in one call, quoted as the boards send them.
    ASSERT_TRUE(p.UpdateStateByID(u"'9001','9002','9003','9004','9005'"_s, false));
    // The word each room must show after the call above, compared both in the table and in what
    // the boards receive.
    struct Case
    {
        QString room, word;
    };
    const Case cases[] = {
        {u"9001"_s, u"空闲"_s},   // no bill, free asked for
        {u"9002"_s, u"未点单"_s}, // a bill without lines
        {u"9003"_s, u"使用中"_s}, // a line running beside an ended one
        {u"9004"_s, u"已完成"_s}, // every line ended; the stopped clock is no line
        {u"9005"_s, u"未点单"_s}, // the free tea is no order
        {u"9006"_s, u"已结账"_s}, // not listed: as it was
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roomColumn(c.room, u"F_STATE"_s), c.word) << c.room.toStdString();
        EXPECT_EQ(boardField(c.room, u"F_STATE"_s), c.word) << c.room.toStdString();
    }

    // A checkout leaves 9002 without a bill: checked out or free as asked,
    // a single room quoted as well.
    checkOut(u"B2"_s);
    // The flag only matters for a room without an open bill: true gives the checked-out word,
    // false gives the free one.
    ASSERT_TRUE(p.UpdateStateByID(u"'9002'"_s, true));
    EXPECT_EQ(roomColumn(u"9002"_s, u"F_STATE"_s), u"已结账"_s);
    EXPECT_EQ(boardField(u"9002"_s, u"F_STATE"_s), u"已结账"_s);
    // Unlike in the first call, 9006 is listed now, so its checked-out word gives way to the free
    // one.
    ASSERT_TRUE(p.UpdateStateByID(u"'9002','9006'"_s, false));
    EXPECT_EQ(roomColumn(u"9002"_s, u"F_STATE"_s), u"空闲"_s);
    EXPECT_EQ(roomColumn(u"9006"_s, u"F_STATE"_s), u"空闲"_s);

    // A list that is no list changes nothing and answers false.
    EXPECT_FALSE(p.UpdateStateByID(u"'9003') OR ('1'='1"_s, false));
    // Still the word from the first call of this test. The text has a quoted id at each end, but
    // what stands between them is not a list.
    EXPECT_EQ(roomColumn(u"9003"_s, u"F_STATE"_s), u"使用中"_s);
}

TEST_P(RoomRulesTest, WholeShopsAreRestatedByOneShopOrAQuotedList)
{
    TRoomRuleClient p;
    // The first round passes a bare shop id, the second a quoted list. Both forms must give the
    // same words.
    for (const QString& shops : {kRoomShop, u"'900','001'"_s}) {
        // Puts the wrong words back before each round; otherwise the second round would pass on
        // what the first had already corrected.
        store().exec(u"UPDATE T_ROOM SET F_STATE = '使用中' WHERE F_ID IN ('9001', '9002')"_s);
        ASSERT_TRUE(p.UpdateState(shops)) << shops.toStdString();
        // A word bills made goes with the bills; a checked-out room stays
        // checked out until someone frees it.
        EXPECT_EQ(roomColumn(u"9001"_s, u"F_STATE"_s), u"空闲"_s);
        EXPECT_EQ(roomColumn(u"9002"_s, u"F_STATE"_s), u"未点单"_s);
        EXPECT_EQ(roomColumn(u"9004"_s, u"F_STATE"_s), u"已完成"_s);
        EXPECT_EQ(roomColumn(u"9006"_s, u"F_STATE"_s), u"已结账"_s);
    }
}

TEST_P(RoomRulesTest, TheRoomsOwnMarksReachTheBoards)
{
    TRoomRuleClient p;
    ASSERT_TRUE(p.SetRoomState(u"9001"_s, u"维修"_s));
    EXPECT_EQ(boardField(u"9001"_s, u"F_STATE"_s), u"维修"_s);

    // This mark lives in a column of its own, F_STATEPLUS, beside the state word set above. The
    // shop id must match the room's, as the refusal for 001 below shows.
    ASSERT_TRUE(p.SetRoomStatePlus(kRoomShop, u"9001"_s, u"过夜"_s));
    EXPECT_EQ(boardField(u"9001"_s, u"F_StatePlus"_s), u"过夜"_s);
    ASSERT_TRUE(p.SetRoomStatePlus(kRoomShop, u"9001"_s, {}));
    // Asked in SQL because reading the column as text gives the same empty result for NULL and for
    // an empty text.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOM WHERE F_ID = '9001' AND F_STATEPLUS IS NULL"_s),
              1);
    EXPECT_EQ(boardField(u"9001"_s, u"F_StatePlus"_s), QString());
    EXPECT_FALSE(p.SetRoomStatePlus(u"001"_s, u"9001"_s, u"过夜"_s)); // not that shop's room

    // The time travels as text. A text that is no date is refused, while an empty one is valid and
    // clears the column.
    ASSERT_TRUE(p.SetRoomCheckoutDateTime(u"9001"_s, u"2026-03-01 21:30:00"_s));
    EXPECT_EQ(boardField(u"9001"_s, u"F_CheckoutDateTime"_s), u"2026-03-01 21:30:00"_s);
    EXPECT_FALSE(p.SetRoomCheckoutDateTime(u"9001"_s, u"明天"_s));
    ASSERT_TRUE(p.SetRoomCheckoutDateTime(u"9001"_s, {}));
    EXPECT_EQ(boardField(u"9001"_s, u"F_CheckoutDateTime"_s), QString());

    ASSERT_TRUE(p.UpdateRoomAudioMuting(u"9001"_s, 1));
    EXPECT_EQ(boardField(u"9001"_s, u"F_ISAUDIOMUTING"_s), u"1"_s);
    // The value is checked, not stored as it comes: 1 is accepted and 7 is refused.
    EXPECT_FALSE(p.UpdateRoomAudioMuting(u"9001"_s, 7));

    // With false the listed rooms are marked as taken by the worker; with true, below, the mark is
    // removed and the worker emptied.
    ASSERT_TRUE(p.UpdateTakeByID(u"'9001','9006'"_s, u"001-0001"_s, false));
    EXPECT_EQ(boardField(u"9006"_s, u"F_ISTAKE"_s), u"1"_s);
    ASSERT_TRUE(p.UpdateTakeByID(u"'9001','9006'"_s, {}, true));
    EXPECT_EQ(boardField(u"9006"_s, u"F_ISTAKE"_s), u"0"_s);
    // COALESCE makes NULL and an empty text equal here, so the check holds whichever of the two
    // the server writes.
    EXPECT_EQ(roomColumn(u"9006"_s, u"COALESCE(F_WORKERID, '')"_s), QString());
    // One unknown id in the list is enough for false, although 9001 beside it exists.
    EXPECT_FALSE(p.UpdateTakeByID(u"'9001','不存在'"_s, {}, true));

    EXPECT_FALSE(p.SetRoomState(u"不存在"_s, u"空闲"_s));
}

TEST_P(RoomRulesTest, ARoomIsOnlyFreedWithoutAnOpenBill)
{
    // The board freed 9002 from its copy of the lines while another station had opened B2
    // on it: the server refuses, and the room keeps its word.
    TRoomRuleClient p;
    const QString before = roomColumn(u"9002"_s, u"F_STATE"_s);
    EXPECT_FALSE(p.SetRoomState(u"9002"_s, u"空闲"_s));
    EXPECT_EQ(roomColumn(u"9002"_s, u"F_STATE"_s), before);
    // Without a bill it is freed; other words are set whatever the bills.
    ASSERT_TRUE(p.SetRoomState(u"9006"_s, u"空闲"_s));
    EXPECT_EQ(roomColumn(u"9006"_s, u"F_STATE"_s), u"空闲"_s);
    EXPECT_EQ(boardField(u"9006"_s, u"F_STATE"_s), u"空闲"_s);
    ASSERT_TRUE(p.SetRoomState(u"9002"_s, u"已结账"_s));
    EXPECT_EQ(roomColumn(u"9002"_s, u"F_STATE"_s), u"已结账"_s);
}

TEST_P(RoomRulesTest, ARoomWithAnOpenBillIsNotDeleted)
{
    TRoomRuleClient p;
    QString message;
    // Room 9003 carries the open bill B3. Room 9001 further down has no bill, so its deletion goes
    // through.
    EXPECT_FALSE(p.DeleteByID(u"9003"_s, message));
    EXPECT_EQ(message, u"房间有未结账的接待单,不能删除"_s);
    EXPECT_EQ(roomColumn(u"9003"_s, u"F_ID"_s), u"9003"_s);
    EXPECT_TRUE(p.DeleteByID(u"9001"_s, message));
    EXPECT_EQ(roomColumn(u"9001"_s, u"F_ID"_s), u"<none>"_s);
}

TEST_P(RoomRulesTest, HandTagsAreHeldByTheirOpenBills)
{
    THandBrandRuleClient p;
    QString message;
    // Another open bill holds H1: refused with the holder; its own bill passes.
    EXPECT_FALSE(p.CheckHandBrand(kRoomShop, {}, u"H1"_s, message));
    // The message names the tag by its shown number 801, not by the id H1 that was passed, and the
    // holder by its bill id.
    EXPECT_EQ(message, u"手牌[801]已被接待单[B2]占用"_s);
    EXPECT_FALSE(p.CheckHandBrand(kRoomShop, u"B4"_s, u"H1"_s, message));
    EXPECT_TRUE(p.CheckHandBrand(kRoomShop, u"B2"_s, u"H1"_s, message));
    // H3 is stored as taken but no bill holds it, and the check passes. The open bills decide
    // here, not the stored word.
    EXPECT_TRUE(p.CheckHandBrand(kRoomShop, {}, u"H3"_s, message));
    EXPECT_FALSE(p.CheckHandBrand(kRoomShop, {}, u"H9"_s, message));
    EXPECT_EQ(message, u"手牌不存在"_s);

    // B2 moves from H1 to H3; B3 (on H2) is checked out. The old and new
    // tags of the one bill and the other bill's tag in one call.
    store().exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = 'H3' WHERE F_ID = 'B2'"_s);
    // B3 now has a checkout id, so it no longer holds H2, although its row still names the tag.
    checkOut(u"B3"_s);
    ASSERT_TRUE(p.UpdateStateByID(u"'H1','H3','H2'"_s));
    EXPECT_EQ(tagState(u"H1"_s), u"空闲"_s);
    EXPECT_EQ(tagState(u"H2"_s), u"空闲"_s);
    EXPECT_EQ(tagState(u"H3"_s), u"占用"_s);

    // Limited to a shop: a tag of another shop is left as it is.
    store().exec(u"UPDATE T_HANDBRAND SET F_STATE = '占用' WHERE F_ID = 'H1'"_s);
    // Answers true even though H1 is not in shop 001: leaving a tag alone because of its shop is
    // not a failure.
    ASSERT_TRUE(p.UpdateStateByIDByShopID(u"001"_s, u"'H1'"_s));
    EXPECT_EQ(tagState(u"H1"_s), u"占用"_s);
    ASSERT_TRUE(p.UpdateState(kRoomShop));
    EXPECT_EQ(tagState(u"H1"_s), u"空闲"_s);

    // The tiles follow: "占用" only while an open bill holds the tag.
    const OleVariant tiles = p.GetByShopID(kRoomShop, u"'T04'"_s, {});
    // The packet is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(tiles.packet(), nullptr);
    EXPECT_EQ(tiles.packet()->recordCount(), 3);
    EXPECT_EQ(cell(*tiles.packet(), u"F_ID"_s, u"H3"_s, u"F_STATE"_s), u"占用"_s);
    EXPECT_EQ(cell(*tiles.packet(), u"F_ID"_s, u"H2"_s, u"F_STATE"_s), u"空闲"_s);
    // The opening quote is never closed, so this is not a list and the answer is false.
    EXPECT_FALSE(p.UpdateStateByID(u"'H1"_s));
}

TEST_P(RoomRulesTest, AFailingSaveAnswersAPositiveCountAndKeepsNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(int&, QString&)> save;
        QString kept; // counts the rows of the sound first insert
    };
    // Each delta must be sound except for the repeated key. If a required column were missing, the
    // first insert would fail too and the test would no longer show that a good insert is undone.
    const OleVariant notice = twiceInserted({{u"F_AUTOID"_s, OleVariant(9901)},
                                             {u"F_TITLE"_s, OleVariant(u"通知"_s)},
                                             {u"F_TYPE"_s, OleVariant(2)}});
    const OleVariant floor = twiceInserted({{u"F_AUTOID"_s, OleVariant(9901)},
                                            {u"F_NAME"_s, OleVariant(u"九楼"_s)},
                                            {u"F_SHOPID"_s, OleVariant(kRoomShop)}});
    // Carries the same columns the fixture's room helper fills, so only the second insert can
    // fail.
    const OleVariant room = twiceInserted({{u"F_ID"_s, OleVariant(u"9099"_s)},
                                           {u"F_ROOMTYPEID"_s, OleVariant(u"90001"_s)},
                                           {u"F_STATE"_s, OleVariant(u"空闲"_s)},
                                           {u"F_AMOUNT"_s, OleVariant(2)},
                                           {u"F_CHECKINAMOUNT"_s, OleVariant(0)},
                                           {u"F_SHOPID"_s, OleVariant(kRoomShop)},
                                           {u"F_SHOWID"_s, OleVariant(u"999"_s)},
                                           {u"F_ISCHARGE"_s, OleVariant(0)},
                                           {u"F_ISTAKE"_s, OleVariant(0)},
                                           {u"F_ISLEAST"_s, OleVariant(0)},
                                           {u"F_LEAST"_s, OleVariant(0)},
                                           {u"F_ISAUDIOMUTING"_s, OleVariant(0)},
                                           {u"F_ISAUTOTEAREMIND"_s, OleVariant(1)},
                                           {u"F_ISCHECKOUTALL"_s, OleVariant(0)}});
    const OleVariant tagRow = twiceInserted({{u"F_ID"_s, OleVariant(u"H99"_s)},
                                             {u"F_SHOPID"_s, OleVariant(kRoomShop)},
                                             {u"F_STATE"_s, OleVariant(u"空闲"_s)}});
    const OleVariant tagType = twiceInserted({{u"F_ID"_s, OleVariant(u"9001"_s)},
                                              {u"F_NAME"_s, OleVariant(u"贵宾牌"_s)},
                                              {u"F_MONEY"_s, OleVariant(0)},
                                              {u"F_SHOPID"_s, OleVariant(kRoomShop)}});
    // A sound type with a cost-type delta that fails: neither is kept.
    TClientDataSet type;
    type.AddFieldDef(u"F_ID"_s, ftString, 10);
    type.AddFieldDef(u"F_NAME"_s, ftString, 20);
    type.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    type.CreateDataSet();
    type.AppendRecord({OleVariant(u"90009"_s), OleVariant(u"新类型"_s), OleVariant(kRoomShop)});
    // Both rows belong to type 90009 from the delta above. The types and the bands go to the
    // server in one call, so the failure here must also undo the new type.
    const OleVariant costTypes = twiceInserted({{u"F_AUTOID"_s, OleVariant(9901)},
                                                {u"F_GOODSID"_s, OleVariant(u"0001"_s)},
                                                {u"F_ROOMTYPEID"_s, OleVariant(u"90009"_s)},
                                                {u"F_STARTMINUTE"_s, OleVariant(0)},
                                                {u"F_ENDMINUTE"_s, OleVariant(60)},
                                                {u"F_SHOPID"_s, OleVariant(kRoomShop)}});
    // Used twice, with the failing bands and later alone. The later save would collide with its
    // own key if the first had left the type behind.
    const OleVariant typeDelta = type.Delta();

    const Case cases[] = {
        {"notice", [&](int& n, QString& m) { TNoticeRuleClient().Save(notice, n, m); },
         u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 9901"_s},
        {"floor", [&](int& n, QString& m) { TFloorRuleClient().Save(floor, n, m); },
         u"SELECT COUNT(*) FROM T_FLOOR WHERE F_AUTOID = 9901"_s},
        {"room", [&](int& n, QString& m) { TRoomRuleClient().Save(room, n, m); },
         u"SELECT COUNT(*) FROM T_ROOM WHERE F_ID = '9099'"_s},
        {"hand tag", [&](int& n, QString& m) { THandBrandRuleClient().Save(tagRow, n, m); },
         u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_ID = 'H99'"_s},
        {"hand-tag type",
         [&](int& n, QString& m) { THandBrandTypeRuleClient().Save(tagType, n, m); },
         u"SELECT COUNT(*) FROM T_HANDBRANDTYPE WHERE F_ID = '9001'"_s},
        {"room type",
         [&](int& n, QString& m) { TRoomRuleClient().SaveRoomType(typeDelta, costTypes, n, m); },
         u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_ID = '90009'"_s},
    };
    for (const Case& c : cases) {
        // Starts at 0, the value that means success, so a call that leaves the count alone fails
        // the check below.
        int errors = 0;
        QString message;
        c.save(errors, message);
        EXPECT_GE(errors, 1) << c.what;
        EXPECT_FALSE(message.isEmpty()) << c.what;
        // Zero and not one: the first insert was sound, so its absence shows that the whole save
        // was undone.
        EXPECT_EQ(count(c.kept), 0) << c.what;
    }

    // The type alone goes in, with its board told (the tiles show its name).
    int errors = -1;
    QString message;
    TRoomRuleClient().SaveRoomType(typeDelta, OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_ID = '90009'"_s), 1);
}

TEST_P(RoomRulesTest, NoticesByKindNameNumbersAndExpiry)
{
    TNoticeRuleClient p;
    // Notice 40 is of type 2 and runs through 2026; notice 41 is of type 1 and ended in February
    // 2025. The dates asked about below lie inside the first span and after the second.
    store().exec(u"INSERT INTO T_NOTICE (F_AUTOID, F_TITLE, F_CONTENT, F_BEGINTIME, F_ENDTIME, "
                 u"F_ISSHOW, F_TYPE, F_SHOPID) VALUES (40, '前台', '请核对押金', ?, ?, 1, 2, ?)"_s,
                 {QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                  QDateTime(QDate(2026, 12, 31), QTime(0, 0)), kRoomShop});
    store().exec(u"INSERT INTO T_NOTICE (F_AUTOID, F_TITLE, F_CONTENT, F_BEGINTIME, F_ENDTIME, "
                 u"F_ISSHOW, F_TYPE, F_SHOPID) VALUES (41, '旧', '过期', ?, ?, 1, 1, ?)"_s,
                 {QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                  QDateTime(QDate(2025, 2, 1), QTime(0, 0)), kRoomShop});
    EXPECT_EQ(p.GetShowData(kRoomShop, u"2026-06-01 10:00:00"_s, u"前台通知"_s), u"请核对押金"_s);
    // Notice 40 is running at this time but must not turn up under the other kind's name.
    EXPECT_EQ(p.GetShowData(kRoomShop, u"2026-06-01 10:00:00"_s, u"店内通知"_s), QString());

    // Past every number a notice has, and never the same twice.
    const int first = p.GetNewAutoID();
    EXPECT_GT(first, 41);
    EXPECT_GT(p.GetNewAutoID(), first);

    QString message;
    // At the time given, 41 has been over for more than a year and 40 still runs until the end of
    // December, so one of the two remains.
    ASSERT_TRUE(p.DeleteByNowTime(u"2026-06-01 10:00:00"_s, u"admin"_s, message));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID IN (40, 41)"_s), 1);
    EXPECT_EQ(p.GetByAutoId(40).packet()->recordCount(), 1);
    EXPECT_FALSE(p.DeleteByNowTime(u"不是时间"_s, u"admin"_s, message));
    EXPECT_TRUE(p.DeleteByAutoId(40, message));
    // The row went with the call before, so deleting it again answers false.
    EXPECT_FALSE(p.DeleteByAutoId(40, message));
}

// A running notice is its writer's to delete; a station's clock set ahead removes nothing
// that still runs; an expired one goes for anybody, at its very end.
TEST_P(RoomRulesTest, NoticesRunningForAnotherUserStay)
{
    const QDateTime now = Clock::currentDateTime();
    // Hides the fixture's function of the same name. The end time is converted with storeValue for
    // the current dialect, which matters because 51 lies just one second in the past.
    const auto at = [&](const QDateTime& aAt) {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    };
    // Notice 50 runs for two more days and 51 ended a second ago. Both belong to another user, so
    // the end time is the one thing that separates them.
    for (const auto& [key, writer, end] :
         {std::tuple{50, u"other", now.addDays(2)}, {51, u"other", now.addSecs(-1)}})
        store().exec(u"INSERT INTO T_NOTICE (F_AUTOID, F_TITLE, F_ENDTIME, F_USERNAME, F_ISSHOW, "
                     u"F_TYPE, F_SHOPID) VALUES (?, '通知', ?, ?, 1, 1, ?)"_s,
                     {key, at(end), QString::fromUtf16(writer), kRoomShop});
    TNoticeRuleClient p;
    QString message;
    EXPECT_FALSE(p.DeleteByAutoId(50, message));
    EXPECT_TRUE(message.contains(u"需要发布人本人才能删除"_s)) << message.toStdString();
    // Three years ahead lies well past the end of 50, so 50 would go if the time sent were taken
    // at its word. The call still answers true, as 51 is removed.
    ASSERT_TRUE(
        p.DeleteByNowTime(now.addYears(3).toString(u"yyyy-MM-dd HH:mm:ss"_s), u"admin"_s, message));
    // One row is left of the two, and the next check shows that it is 50.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID IN (50, 51)"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 50"_s), 1);
}

TEST_P(RoomRulesTest, HandTagTypesOfOneShopOrAQuotedList)
{
    store().exec(u"INSERT INTO T_HANDBRANDTYPE (F_SHOPID, F_ID, F_NAME, F_MONEY) "
                 u"VALUES (?, '90T1', '普通', ?)"_s,
                 {kRoomShop, money(50)});
    THandBrandTypeRuleClient p;
    EXPECT_EQ(p.GetByShopID(kRoomShop).packet()->recordCount(), 1);
    // The demo shop's own types are counted in the table and not written here as a number, so a
    // change to the demo data does not break the test.
    EXPECT_EQ(p.GetByShopID(u"'900','001'"_s).packet()->recordCount(),
              1 + count(u"SELECT COUNT(*) FROM T_HANDBRANDTYPE WHERE F_SHOPID = '001'"_s));
    // A broken list raises an exception here, where the hand-tag updates answer false. Callers
    // have to handle both ways of refusing.
    EXPECT_THROW(p.GetByShopID(u"'900"_s), EKivException);
}

TEST_P(RoomRulesTest, DoorLockCommandsAndFollowUpsAreKept)
{
    TRoomRuleClient p;
    // The room is given by its shown number 901, not by its id 9001. Of the three calls only this
    // one passes: the next lacks the lock code, and the last carries the action 2.
    EXPECT_TRUE(p.AddBangWeiAction(kRoomShop, u"901"_s, u"A-901"_s, u"admin"_s, u"1"_s));
    EXPECT_FALSE(p.AddBangWeiAction(kRoomShop, u"901"_s, {}, u"admin"_s, u"1"_s));
    EXPECT_FALSE(p.AddBangWeiAction(kRoomShop, u"901"_s, u"A-901"_s, u"admin"_s, u"2"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_BangWeiProcLog WHERE F_BangWeiRoomCode = 'A-901' "
                    u"AND F_STATE = '1'"_s),
              1);

    store().exec(u"INSERT INTO T_ROOMCHECKLOG (F_ID, F_TYPE, F_ROOMID, F_WORKERID, "
                 u"F_STARTDATETIME, F_SHOPID) VALUES ('L1', '查房', '9001', '001-0001', ?, ?)"_s,
                 {QDateTime(QDate(2026, 2, 1), QTime(9, 0)), kRoomShop});
    // The range is wide enough to take in the entry at 09:00 on 1 February 2026; the second query
    // starts a day later and must find nothing.
    const OleVariant all =
        p.GetAllRoomCheckLog(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s, u"'900'"_s);
    ASSERT_EQ(all.packet()->recordCount(), 1);
    // The log row stores the room's id only, so the shown number must have been looked up from the
    // room.
    EXPECT_EQ(cell(*all.packet(), u"F_ROOMID"_s, u"9001"_s, u"F_ROOMSHOWID"_s), u"901"_s);
    EXPECT_EQ(p.GetAllRoomCheckLog(u"2026-02-02 00:00:00"_s, u"3000-01-01 00:00:00"_s, u"'900'"_s)
                  .packet()
                  ->recordCount(),
              0);
}

// A database made before the room tables: they are added, the rooms keep
// their rows and gain the new columns empty.
TEST(RoomRulesSchema, AnOlderDatabaseGetsTheRoomTables)
{
    // A file on disk is needed because the same database is closed and opened a second time. The
    // directory removes itself when the test ends.
    QTemporaryDir dir;
    StoreSettings settings;
    settings.file = dir.filePath(u"kiv.db"_s);
    {
        // The inner block ends the life of this store before the second one opens the file.
        // Opening first builds the current schema, which the statements below then take back to an
        // older shape.
        Store store(settings);
        store.open();
        for (const char16_t* t :
             {u"T_ROOMSEAT", u"T_ROOMCHECKLOG", u"T_DEPURATE", u"T_BangWeiProcLog"})
            store.exec(u"DROP TABLE "_s + QString::fromUtf16(t));
        // The room view of then, without the two columns.
        QSqlQuery v = store.exec(u"SELECT sql FROM sqlite_master WHERE name = 'V_ROOM'"_s);
        ASSERT_TRUE(v.next());
        QString view = v.value(0).toString();
        // Releases the read on the schema table; SQLite can refuse to drop a view while a
        // statement is still active.
        v.finish();
        // Cuts both columns out of the view's own text, each with its leading comma, table alias
        // and optional AS name. A fragment like , r."F_STATEPLUS" AS "F_StatePlus" disappears
        // whole. The comma is required, so a column listed first would not be matched.
        view.remove(QRegularExpression(
            u",\\s*\\w+\\.\"?(F_STATEPLUS|F_CHECKOUTDATETIME)\"?(\\s+AS\\s+\"?\\w+\"?)?"_s,
            QRegularExpression::CaseInsensitiveOption));
        // The view has to go before the columns, since SQLite will not drop a column that a view
        // still refers to. It is created again from the shortened text once they are gone.
        store.exec(u"DROP VIEW V_ROOM"_s);
        store.exec(u"ALTER TABLE T_ROOM DROP COLUMN F_STATEPLUS"_s);
        store.exec(u"ALTER TABLE T_ROOM DROP COLUMN F_CHECKOUTDATETIME"_s);
        store.exec(view);
        // Takes the recorded version back below 9, so that opening the store has steps to run
        // again.
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION >= 9"_s);
        // Inserted after the columns are dropped, so the row is one that never had values for
        // them.
        store.exec(u"INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, F_CHECKINAMOUNT, "
                   u"F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, F_LEAST, F_ISAUDIOMUTING, "
                   u"F_ISAUTOTEAREMIND, F_ISCHECKOUTALL) "
                   u"VALUES ('R1', '01', '空闲', 2, 0, '101', 0, 0, 0, 0, 0, 1, 0)"_s);
    }
    Store store(settings);
    // The upgrade happens in this call; the checks below only read its result.
    store.open();
    EXPECT_EQ(store.schemaVersion(), StoreSchema::migrations().last().version);
    // The old show number proves that the row survived, and the two NULLs that the columns came
    // back without invented values.
    QSqlQuery q = store.exec(u"SELECT F_SHOWID, F_STATEPLUS, F_CHECKOUTDATETIME FROM T_ROOM"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"101"_s);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_TRUE(q.value(2).isNull());
    // Selecting from the view as well shows that it still works on the changed table, not just
    // that its name exists.
    for (const char16_t* t :
         {u"T_ROOMSEAT", u"T_ROOMCHECKLOG", u"T_DEPURATE", u"T_BangWeiProcLog", u"V_ROOM"})
        EXPECT_TRUE(store.exec(u"SELECT COUNT(*) FROM "_s + QString::fromUtf16(t)).next());
}

// Runs the TEST_P cases once for each dialect. The schema test is a plain TEST, so it stays
// outside this and runs once.
KIV_INSTANTIATE_FOR_DIALECTS(RoomRulesTest);
