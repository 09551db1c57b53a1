#include "BillMarksFixture.h"

#include "proxies/ConsumeRuleClient.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/TeabillRuleClient.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

// Room calls and reminders, cleaning records and tea bills, on a shop of
// their own (950) and a clock the test sets.
class RoomCallRulesTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s);
        room(u"9502"_s, u"502"_s);
        bill(u"B1"_s, u"9501"_s, {}, at(10, 0));
        bill(u"B2"_s, u"9502"_s, {}, at(10, 0));
    }
    void call(const QString& id, const QString& roomId, int kind, const QVariant& raised,
              const QString& msg = u"呼叫"_s)
    {
        exec(u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_TYPE, F_MSG, F_DATETIME, "
             u"F_STATE) VALUES (?, ?, ?, ?, ?, ?, 0)"_s,
             {id, shop(), roomId, kind, msg, raised});
    }
    // A scheme in use (F_STATE 1), or switched off with enabled false.
    void scheme(int id, int kind, int first, int interval, const QString& roomId = {},
                bool enabled = true, const QString& text = {})
    {
        exec(u"INSERT INTO T_REMINDSCHEME (F_AUTOID, F_TYPE, F_MSGMASTERPLATE, F_FIRSTMINUTE, "
             u"F_INTERVALMINUTE, F_SHOPID, F_ROOMID, F_STATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {id, kind, text, first, interval, shop(), roomId, enabled ? 1 : 0});
    }
    // The rooms of the open calls the boards show now.
    QStringList boardCalls()
    {
        return column(TRoomCallRuleClient().GetRoomCallDataByShopID(shop()), u"F_SHOWID"_s);
    }
    // The rows AutoPrccessRemind answers now, as "kind:room"; "Null" for none.
    QStringList remind()
    {
        OleVariant rows = OleVariant(u"not set"_s);
        EXPECT_TRUE(TRemindSchemeRuleClient().AutoPrccessRemind(shop(), rows));
        if (rows.isNull())
            return {u"Null"_s};
        QStringList out;
        const QStringList kinds = column(rows, u"F_TYPE"_s);
        const QStringList rooms = column(rows, u"F_ROOMID"_s);
        for (qsizetype i = 0; i < kinds.size(); ++i)
            out << kinds[i] + u':' + rooms[i];
        return out;
    }
};

TEST_P(RoomCallRulesTest, ACallFromTheRoomIsAnsweredAndTimesOut)
{
    clockAt(10, 20);
    call(u"K1"_s, u"9501"_s, 0, at(10, 5));
    call(u"K2"_s, u"9502"_s, 3, at(10, 15), u"加钟"_s);
    exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_STARTDATETIME, F_SHOPID) "
         u"VALUES ('TB1', 'B2', '9502', ?, ?)"_s,
         {at(10, 0), shop()});
    EXPECT_EQ(boardCalls(), (QStringList{u"501"_s, u"502"_s}));

    struct Case
    {
        int tea, call;
        QStringList rows; // kind:room
    };
    const Case cases[] = {
        {0, 0, {}},
        {15, 0, {u"0:9502"_s}},
        {25, 0, {}},
        {0, 10, {u"1:9501"_s}},
        {0, 20, {}},
        {20, 15, {u"0:9502"_s, u"1:9501"_s}},
    };
    TRemindSchemeRuleClient r;
    for (const Case& c : cases) {
        const OleVariant rows = r.GetTimeOutBill(shop(), c.tea, c.call);
        QStringList got;
        const QStringList kinds = column(rows, u"F_TYPE"_s);
        const QStringList rooms = column(rows, u"F_ROOMID"_s);
        for (qsizetype i = 0; i < kinds.size(); ++i)
            got << kinds[i] + u':' + rooms[i];
        EXPECT_EQ(got, c.rows) << c.tea << " " << c.call;
    }

    TRoomCallRuleClient p;
    const qint64 before = boardStamp();
    QString kind;
    EXPECT_EQ(p.SucceedRoom(shop(), u"9501"_s, {}, kind), 1);
    EXPECT_EQ(kind, u"0"_s);
    EXPECT_GT(boardStamp(), before);
    EXPECT_EQ(p.SucceedRoom(shop(), u"9501"_s, {}, kind), 0);
    EXPECT_EQ(boardCalls(), QStringList{u"502"_s});
    EXPECT_EQ(rowsOf(r.GetTimeOutBill(shop(), 0, 1)), 0);
    ASSERT_TRUE(p.CancelWorkerAddClockAwake(u"9502"_s, u"admin"_s));
    EXPECT_EQ(boardCalls(), QStringList{});
    EXPECT_EQ(stored(u"SELECT F_USERID FROM T_RCCALL WHERE F_ID = 'K2'"_s), u"admin"_s);
}

TEST_P(RoomCallRulesTest, SchemesFallDueRepeatAndArePostponed)
{
    scheme(1, 1, 5, 0);              // check, 5 minutes after opening, once
    scheme(2, 2, 30, 20, u"9502"_s); // urge in room 502 after 30, every 20
    clockAt(10, 3);
    EXPECT_EQ(remind(), QStringList{u"Null"_s}); // nothing due: the packet stays Null
    clockAt(10, 5);
    EXPECT_EQ(remind(), (QStringList{u"1:9501"_s, u"1:9502"_s}));
    EXPECT_EQ(remind(), QStringList{u"Null"_s}); // raised once, still open
    EXPECT_EQ(boardCalls(), (QStringList{u"501"_s, u"502"_s}));

    // Postponed 10 minutes: off the boards, back after them.
    const qint64 before = boardStamp();
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9501"_s, 0, 10));
    EXPECT_GT(boardStamp(), before); // the boards hear of it from the server
    EXPECT_EQ(boardCalls(), QStringList{u"502"_s});
    clockAt(10, 14);
    EXPECT_EQ(remind(), QStringList{u"Null"_s});
    EXPECT_EQ(boardCalls(), QStringList{u"502"_s});
    clockAt(10, 15);
    EXPECT_EQ(boardCalls(), (QStringList{u"501"_s, u"502"_s}));
    EXPECT_EQ(remind(), QStringList{u"1:9501"_s});
    EXPECT_EQ(remind(), QStringList{u"Null"_s});

    // Closed, a scheme without a repeat is done with that bill.
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9501"_s, 0, 0));
    clockAt(11, 0);
    EXPECT_EQ(remind(), QStringList{u"2:9502"_s}); // the urge scheme's first time
    // Kind 1 names the check reminders only; 2 the urging ones.
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 1, 0));
    EXPECT_EQ(boardCalls(), QStringList{u"502"_s});
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 2, 0));
    EXPECT_EQ(boardCalls(), QStringList{});
    clockAt(11, 19);
    EXPECT_EQ(remind(), QStringList{u"Null"_s});
    clockAt(11, 20); // 20 minutes after it was raised
    EXPECT_EQ(remind(), QStringList{u"2:9502"_s});
    EXPECT_FALSE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 3, 0));
    EXPECT_FALSE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 2, -5));

    const OleVariant notes = TRemindSchemeRuleClient().GetRemindNotes(
        u"2026-03-02"_s, u"2026-03-02"_s, u"'950'"_s, {});
    EXPECT_EQ(column(notes, u"F_MINUTE"_s),
              (QStringList{u"10"_s, u"0"_s, u"0"_s, u"0"_s}));
}

// What a bill has had raised counts by scheme: a reminder of a scheme that
// since moved to another room does not stand for the scheme that now serves
// the bill's room, and a closed reminder repeats only its own scheme.
TEST_P(RoomCallRulesTest, RaisedRemindersCountForTheirOwnSchemeOnly)
{
    scheme(1, 1, 5, 0);
    scheme(2, 2, 5, 30, u"9502"_s);
    clockAt(10, 5);
    EXPECT_EQ(remind(), (QStringList{u"1:9501"_s, u"1:9502"_s, u"2:9502"_s}));
    exec(u"UPDATE T_REMINDSCHEME SET F_ROOMID = '9502' WHERE F_AUTOID = 1"_s);
    scheme(3, 1, 5, 0, u"9501"_s);
    clockAt(10, 6);
    EXPECT_EQ(remind(), QStringList{u"1:9501"_s}); // scheme 3's first time
    EXPECT_EQ(remind(), QStringList{u"Null"_s});
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 2, 0));
    clockAt(10, 35);
    EXPECT_EQ(remind(), QStringList{u"2:9502"_s}); // 30 minutes after, scheme 1 still open
    EXPECT_EQ(remind(), QStringList{u"Null"_s});
}

// The scheme window sends the shops of its shop box as a quoted list; the
// local-data download sends the station's shop alone.
TEST_P(RoomCallRulesTest, SchemesAreListedForOneShopOrAQuotedList)
{
    scheme(1, 1, 5, 0);
    exec(u"INSERT INTO T_REMINDSCHEME (F_AUTOID, F_TYPE, F_MSGMASTERPLATE, F_FIRSTMINUTE, "
         u"F_INTERVALMINUTE, F_SHOPID, F_ROOMID, F_STATE) VALUES (2, 1, '', 5, 0, '001', '', 1)"_s);
    TRemindSchemeRuleClient r;
    const struct
    {
        QString shops;
        QStringList ids;
    } cases[] = {
        {shop(), {u"1"_s}},
        {u"'"_s + shop() + u"'"_s, {u"1"_s}},
        {u"'001','"_s + shop() + u"'"_s, {u"2"_s, u"1"_s}},
        {u"'002'"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(r.GetByShopID(c.shops), u"F_AUTOID"_s), c.ids) << c.shops.toStdString();
    EXPECT_THROW(r.GetByShopID(u"'001') OR ('1'='1"_s), EKivException);
}

// Only schemes switched on raise; the scheme window limits a scheme to a
// list of rooms (quoted or bare); its template's "[房间]" is the room's number; a first
// time of 0 is not used, so the first reminder comes one interval after the
// bill was opened.
TEST_P(RoomCallRulesTest, SchemesInUseRaiseForTheirRoomsWithTheirText)
{
    room(u"9503"_s, u"503"_s);
    bill(u"B3"_s, u"9503"_s, {}, at(10, 0));
    scheme(1, 1, 5, 0, {}, false);
    scheme(2, 2, 5, 0, u"9501,9503"_s, true, u"[房间]房间请催单"_s);
    scheme(3, 0, 0, 15, u"'9502','9504','9506'"_s);
    scheme(4, 1, 0, 0); // neither a first time nor a repeat: never due
    scheme(5, 1, 5, 0, u"'9501"_s); // a list that cannot be read names no room
    clockAt(10, 5);
    OleVariant rows;
    ASSERT_TRUE(TRemindSchemeRuleClient().AutoPrccessRemind(shop(), rows));
    EXPECT_EQ(column(rows, u"F_ROOMID"_s), (QStringList{u"9501"_s, u"9503"_s}));
    EXPECT_EQ(column(rows, u"F_MSG"_s), (QStringList{u"501房间请催单"_s, u"503房间请催单"_s}));
    EXPECT_EQ(column(rows, u"F_TYPE"_s), (QStringList{u"2"_s, u"2"_s}));
    clockAt(10, 14);
    EXPECT_EQ(remind(), QStringList{u"Null"_s});
    clockAt(10, 15);
    EXPECT_EQ(remind(), QStringList{u"0:9502"_s});
    exec(u"UPDATE T_REMINDSCHEME SET F_STATE = 0 WHERE F_AUTOID = 3"_s);
    ASSERT_TRUE(TRemindSchemeRuleClient().CancelrccessRemindState(u"9502"_s, 0, 0));
    clockAt(10, 45);
    EXPECT_EQ(remind(), QStringList{u"Null"_s}); // switched off: no repeat
}

TEST_P(RoomCallRulesTest, PausedTeaRemindersAreNotRaised)
{
    scheme(1, 0, 1, 0);
    clockAt(10, 1);
    ASSERT_TRUE(TRoomCallRuleClient().SetRoomAutoTeaStopByRoomID(u"9501"_s, shop(), true));
    EXPECT_EQ(remind(), QStringList{u"0:9502"_s});
    ASSERT_TRUE(TRoomCallRuleClient().SetRoomAutoTeaStopByRoomID(u"9501"_s, shop(), false));
    EXPECT_EQ(remind(), QStringList{u"0:9501"_s});
    ASSERT_TRUE(TRoomCallRuleClient().CancelTeaAwakeByRoomID(u"9501"_s));
    EXPECT_EQ(boardCalls(), QStringList{u"502"_s});
}

TEST_P(RoomCallRulesTest, CleaningRecordsStartEndAndKeepTheirBills)
{
    clockAt(12, 0);
    TDepurateRuleClient p;
    struct Case
    {
        const char* what;
        QString room, id, receives;
        int named, normal, answer;
    };
    const Case cases[] = {
        {"two bills of one room", u"9501"_s, u"D1"_s, u"'B1','B3'"_s, 2, 3, 0},
        {"the other room", u"9502"_s, u"D2"_s, u"'B2'"_s, 1, 0, 0},
        {"an id taken", u"9502"_s, u"D1"_s, u"'B2'"_s, 1, 0, 1},
        {"no such room", u"9599"_s, u"D3"_s, u"'B2'"_s, 1, 0, 2},
        {"already cleaning", u"9501"_s, u"D4"_s, u"'B1'"_s, 1, 0, 3},
        {"a negative count", u"9502"_s, u"D5"_s, u"'B2'"_s, -1, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.AddRoomWithReceive(c.room, shop(), c.id, u"001-0001,001-0002"_s, c.receives, 2,
                                       c.named, c.normal, 0),
                  c.answer)
            << c.what;
    EXPECT_EQ(stored(u"SELECT F_RECEIVEIDS FROM T_DEPURATE WHERE F_ID = 'D1'"_s), u"B1,B3"_s);
    EXPECT_EQ(count(u"SELECT F_NAMEDAMOUNT + F_NORMALAMOUNT * 100 FROM T_DEPURATE "
                    u"WHERE F_ID = 'D1'"_s),
              302);
    EXPECT_EQ(stored(u"SELECT F_WORKERIDS FROM T_DEPURATE WHERE F_ID = 'D1'"_s),
              u"001-0001,001-0002"_s);
    EXPECT_THROW(p.AddRoomWithReceive(u"9502"_s, shop(), u"D6"_s, {}, u"'B2'); DELETE FROM T_DEPURATE; --"_s,
                                      1, 0, 0, 0),
                 Exception);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE"_s), 2);
    EXPECT_EQ(column(p.GetDepurateDataToMonitor(shop()), u"F_LINKROOMNAME"_s),
              (QStringList{u"501"_s, u"502"_s}));

    // Set free by hand: "S" then "E" for anyone ends the running cleaning (the
    // "S" is refused, one runs already); another pair records a finished one.
    clockAt(12, 20);
    EXPECT_FALSE(p.SetDepurateState(u"9501"_s, shop(), u"随意"_s, u"S"_s));
    EXPECT_TRUE(p.SetDepurateState(u"9501"_s, shop(), u"随意"_s, u"E"_s));
    EXPECT_FALSE(p.SetDepurateState(u"9501"_s, shop(), u"随意"_s, u"E"_s));
    EXPECT_TRUE(p.SetDepurateState(u"9501"_s, shop(), u"1001"_s, u"S"_s));
    clockAt(12, 30);
    EXPECT_TRUE(p.SetDepurateState(u"9501"_s, shop(), u"1001"_s, u"E"_s));
    EXPECT_FALSE(p.SetDepurateState(u"9501"_s, shop(), u"1001"_s, u"X"_s));
    EXPECT_EQ(column(p.GetDepurateDataToMonitor(shop()), u"F_ID"_s), QStringList{u"D2"_s});
    EXPECT_EQ(rowsOf(p.GetDepurateDataByDate(u"2026-03-02"_s, u"2026-03-02"_s, u"'950'"_s)), 3);
    const OleVariant eff =
        p.GetDepurateEfficiency(u"2026-03-02"_s, u"2026-03-02"_s, u"'950'"_s, u"1001"_s);
    EXPECT_EQ(column(eff, u"F_COUNT"_s), QStringList{u"1"_s});
    EXPECT_EQ(column(eff, u"F_TIMECOUNT"_s), QStringList{u"10"_s});
    EXPECT_EQ(column(eff, u"F_EFFICIENCY"_s), QStringList{u"10"_s});
    EXPECT_EQ(p.AddRoom(u"9501"_s, shop(), u"D7"_s, u"''"_s), 0);
    // The classic board's two quotes name no technician.
    EXPECT_EQ(stored(u"SELECT COALESCE(F_WORKERIDS, '') FROM T_DEPURATE WHERE F_ID = 'D7'"_s),
              QString());
}

// The efficiency reads count minutes from the stored times (whole seconds over 60, to the
// cent); a call, cleaning or tea bill not done yet adds nothing.
TEST_P(RoomCallRulesTest, TheEfficiencyReadsCountMinutesFromTheTimes)
{
    auto t = [](int h, int m, int sec) { return QDateTime(QDate(2026, 3, 2), QTime(h, m, sec)); };
    const QString archive = stored(u"SELECT F_ARCHIVESID FROM T_WORKER ORDER BY F_ID"_s);
    const QString number = stored(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive});
    const QString name = stored(u"SELECT F_NAME FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive});
    ASSERT_FALSE(archive.isEmpty());
    exec(u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_TYPE, F_MSG, F_DATETIME, F_STATE, "
         u"F_ENDDATETIME, F_WORKERID) VALUES ('C1', ?, '9501', 1, '', ?, 1, ?, ?), "
         u"('C2', ?, '9501', 1, '', ?, 0, NULL, NULL), ('C3', ?, '9502', 1, '', ?, 1, ?, ?)"_s,
         {shop(), t(10, 0, 0), t(10, 2, 30), archive, shop(), t(10, 10, 0), shop(), t(10, 20, 0),
          t(10, 21, 30), archive});
    exec(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_SHOPID, F_STARTTIME, F_ENDTIME, "
         u"F_WORKERID) VALUES ('D1', ?, '9501', ?, ?, ?, ?), ('D2', ?, '9502', ?, ?, NULL, ?)"_s,
         {t(11, 0, 0), shop(), t(11, 0, 0), t(11, 1, 30), archive, t(11, 5, 0), shop(), t(11, 5, 0),
          archive});
    exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, "
         u"F_WORKERID, F_SHOPID) VALUES ('TB1', 'B1', '9501', ?, ?, ?, ?), "
         u"('TB2', 'B2', '9502', ?, NULL, ?, ?)"_s,
         {t(10, 10, 0), t(10, 12, 30), archive, shop(), t(10, 30, 0), archive, shop()});
    const QString day = u"2026-03-02"_s;
    const QString shops = u"'950'"_s;

    const OleVariant calls = TRoomCallRuleClient().GetRoomCallEfficiencyDataByDate(
        day, day, shops, number); // a worker id stands for his archive numbers
    EXPECT_EQ(column(calls, u"F_SHOPID"_s), QStringList{shop()});
    EXPECT_EQ(column(calls, u"F_WORKERID"_s), QStringList{archive});
    EXPECT_EQ(column(calls, u"F_COUNT"_s), QStringList{u"2"_s});
    EXPECT_EQ(column(calls, u"F_TIMECOUNT"_s), QStringList{u"4"_s});
    EXPECT_EQ(rowsOf(TRoomCallRuleClient().GetRoomCallDataByDate(day, day, shops)), 3);

    const OleVariant cleaning =
        TDepurateRuleClient().GetDepurateEfficiency(day, day, shops, archive);
    EXPECT_EQ(column(cleaning, u"F_COUNT"_s), QStringList{u"1"_s});
    EXPECT_EQ(column(cleaning, u"F_TIMECOUNT"_s), QStringList{u"1.5"_s});
    EXPECT_EQ(column(cleaning, u"F_EFFICIENCY"_s), QStringList{u"1.5"_s});

    const OleVariant tea = TTeabillRuleClient().GetTeabillEfficiency(day, day, shops, {});
    EXPECT_EQ(column(tea, u"F_SHOWWORKERID"_s), QStringList{number});
    EXPECT_EQ(column(tea, u"F_WORKERNAME"_s), QStringList{name});
    EXPECT_EQ(column(tea, u"F_COUNT"_s), QStringList{u"1"_s});
    EXPECT_EQ(column(tea, u"F_TIMECOUNT"_s), QStringList{u"2.5"_s});
    EXPECT_EQ(column(tea, u"F_EFFICIENCY"_s), QStringList{u"2.5"_s});
    // A list that is no shop list is refused, not read into the statement.
    EXPECT_THROW(TTeabillRuleClient().GetTeabillEfficiency(day, day, u"'950') OR ('1'='1"_s, {}),
                 Exception);
}

TEST_P(RoomCallRulesTest, ServingTeaClosesTheRoomsTeaBill)
{
    clockAt(10, 30);
    exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_STARTDATETIME, F_SHOPID) "
         u"VALUES ('TB1', 'B1', '9501', ?, ?)"_s,
         {at(10, 10), shop()});
    exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
         u"F_STARTDATETIME, F_TEABILLID) VALUES ('G1', 'B1', '0017', ?, ?, ?, 'TB1')"_s,
         {money(0), money(2), at(10, 10)});
    TConsumeRuleClient c;
    EXPECT_EQ(column(c.GetNonArrivalTea(shop(), {}, {}, {}), u"F_GoodsID"_s),
              QStringList{u"0017"_s});
    EXPECT_EQ(column(c.GetNonArrivalTea(shop(), {}, {}, u"'no-such'"_s), u"F_GoodsID"_s),
              QStringList{});
    EXPECT_THROW(c.GetNonArrivalTea(shop(), {}, {}, u"'1') OR ('1'='1"_s), Exception);
    QString message;
    ASSERT_TRUE(c.CancelTeaBillByRoomID(u"9501"_s, shop(), {}, message)) << message.toStdString();
    EXPECT_EQ(rowsOf(c.GetNonArrivalTea(shop(), {}, {}, {})), 0);
    EXPECT_EQ(column(c.GetArrivalTea(shop(), u"9501"_s, {}, u"1"_s), u"F_RECEIVEID"_s),
              QStringList{u"B1"_s});
    EXPECT_EQ(rowsOf(c.GetArrivalTea(shop(), {}, {}, u"'7'"_s)), 0); // another floor
    EXPECT_FALSE(c.CancelTeaBillByRoomID(u"9501"_s, shop(), {}, message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(rowsOf(c.GetGratisConsumeByReceiveIDs(u"'B1','B2'"_s)), 1);
}

} // namespace

KIV_INSTANTIATE_FOR_DIALECTS(RoomCallRulesTest);
