/*
 * Tests the rules behind the room board without a window: filter texts, the business day, the bill
 * list, the technicians' clock information, the queue double click and the rights of controls.
 * Static functions are called directly, while the others work on datasets that belong to a
 * TRoomStateBoardLogic object. A test creates the fields and rows of those datasets first, calls
 * one build step and then reads the resulting dataset back as joined text. The helpers fill rows
 * by position, so their order of values must match the order of the declared fields.
 */
#include "RoomState/RoomStateBoardLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A filter together with the exact text it must produce, spaces and letter case included.
struct FilterCase
{
    TRoomFilter filter;
    const char16_t* want;
};

// Takes parts that are already finished SQL: the lists come from InList and the remark from
// QuotedStr. An empty string leaves that part out of the filter.
TRoomFilter roomFilter(const QString& states, const QString& types, const QString& floors,
                       const QString& amounts, const QString& remark)
{
    TRoomFilter f;
    f.States = states;
    f.RoomTypeIds = types;
    f.FloorAutoIds = floors;
    f.RoomAmounts = amounts;
    f.Remark = remark;
    return f;
}

// The open consumption lines as the load delivers them.
void lineFields(TClientDataSet& ds)
{
    // addLine fills these fields by position, so a field added or moved here needs the same change
    // in its list of values.
    for (const char16_t* f :
         {u"F_ID", u"F_RECEIVEID", u"F_ROOMID", u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID",
          u"F_WORKERID", u"F_ShowWORKERID", u"F_HEADSHIPID", u"F_NAME", u"F_ISNAMED",
          u"F_STARTDATETIME", u"F_ENDDATETIME", u"F_PRIORCHECKOUTID", u"F_CostTimes",
          u"F_WORKERCOSTTIMES", u"F_RECEIVEREMARK"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 40);
    ds.CreateDataSet();
}

// Appends one consumption line. A line without a room gets an empty show number instead of a bare
// R. The hand tag, prior checkout and remark cells stay empty, and F_WORKERCOSTTIMES is fixed at
// 60, so it can be told apart from the cost argument, which goes to F_CostTimes.
void addLine(TClientDataSet& ds, const QString& id, const QString& bill, const QString& room,
             const QString& worker, const QString& number, const QString& name,
             const QString& start = {}, const QString& end = {}, const QString& headship = u"01"_s,
             int named = 0, const QString& cost = {})
{
    const QString roomShow = room.isEmpty() ? QString() : QString(u"R"_s + room);
    std::vector<OleVariant> row;
    for (const QString& v :
         {id, bill, room, roomShow, QString(), worker, number, headship, name,
          QString::number(named), start, end, QString(), cost, u"60"_s, QString()})
        row.push_back(OleVariant(v));
    ds.AppendRecord(row);
}

// Creates free rooms that share one remark with a quote in it, so a remark filter matches either
// all of them or none. Room 101 gets the show number R101.
void roomRows(TClientDataSet& ds, const QStringList& ids)
{
    ds.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    ds.AddFieldDef(u"F_ROOMSHOWID"_s, ftString, 10);
    ds.AddFieldDef(u"F_STATE"_s, ftString, 10);
    ds.AddFieldDef(u"F_Remark"_s, ftString, 50);
    ds.CreateDataSet();
    for (const QString& id : ids)
        ds.AppendRecord({OleVariant(id), OleVariant(QString(u"R"_s + id)), OleVariant(u"空闲"_s),
                         OleVariant(u"x'y z"_s)});
}

// Turns the chosen fields of each record into one string joined by bars. It walks the dataset to
// its end, so a caller that wants to read a record afterwards has to call First again.
QStringList column(TClientDataSet& ds, const QStringList& fields)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (const QString& f : fields)
            cells << ds.FieldByName(f)->AsString();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

TEST(RoomStateBoardLogicTest, TheRoomFilterTextIsBuiltPartByPart)
{
    using L = TRoomStateBoardLogic;
    const QString none;
    // The parts appear in a fixed order: state, type, floor, amount and remark. The lists are
    // joined by AND, while the remark is added in brackets after a lower-case and. A quote inside
    // the remark is doubled, so a' becomes a'' and the literal does not end there.
    const FilterCase cases[] = {
        {roomFilter(none, none, none, none, none), u""},
        {roomFilter(L::InList({u"空闲"_s, u"已结账"_s}), none, none, none, none),
         u" F_STATE in  ('空闲','已结账')"},
        {roomFilter(none, L::InList({u"02"_s}), none, none, none), u" F_ROOMTYPEID in  ('02')"},
        {roomFilter(L::InList({u"空闲"_s}), L::InList({u"02"_s}), L::InList({u"3"_s}),
                    L::InList({u"4"_s}), none),
         u" F_STATE in  ('空闲') AND F_ROOMTYPEID in  ('02') AND F_FLOORAUTOID in  ('3') AND "
         u"F_ROOMAMOUNT in  ('4')"},
        {roomFilter(none, none, none, none, L::QuotedStr(u"%VIP%"_s)), u" (F_Remark like '%VIP%')"},
        // A quote typed into the remark stays inside the one literal.
        {roomFilter(none, none, L::InList({u"3"_s}), none, L::QuotedStr(u"%a' or '1'='1%"_s)),
         u" F_FLOORAUTOID in  ('3') and (F_Remark like '%a'' or ''1''=''1%')"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(L::RoomFilterText(c.filter), QString::fromUtf16(c.want));
}

TEST(RoomStateBoardLogicTest, FiltersOnTheRoomsMatchAndAnEmptyOneIsOneEqualsOne)
{
    TRoomStateBoardLogic logic;
    roomRows(logic.cdsRoom, {u"1"_s, u"2"_s, u"3"_s});
    // One of the three rooms becomes 使用中, so the filter on 空闲 below must leave two.
    logic.cdsRoom.Edit();
    logic.cdsRoom.FieldByName(u"F_STATE")->SetAsString(u"使用中"_s);
    logic.cdsRoom.Post();
    const QString none;
    logic.ApplyRoomFilter(roomFilter(none, none, none, none, none));
    // The text builder returns an empty string for a filter without parts, and applying it
    // replaces that with 1=1, which keeps all three rooms.
    EXPECT_EQ(logic.cdsRoom.Filter(), u"1=1"_s);
    EXPECT_EQ(logic.cdsRoom.RecordCount(), 3);
    logic.ApplyRoomFilter(
        roomFilter(TRoomStateBoardLogic::InList({u"空闲"_s}), none, none, none, none));
    EXPECT_EQ(logic.cdsRoom.RecordCount(), 2);
    // The quote in a remark is matched as a quote; one typed to break out of the pattern is
    // only part of it.
    logic.ApplyRoomFilter(
        roomFilter(none, none, none, none, TRoomStateBoardLogic::QuotedStr(u"%x'y%"_s)));
    // The remark x'y z contains x'y, so the doubled quote has been read back as a single one and
    // all three rooms match.
    EXPECT_EQ(logic.cdsRoom.RecordCount(), 3);
    logic.ApplyRoomFilter(
        roomFilter(none, none, none, none, TRoomStateBoardLogic::QuotedStr(u"%q' or '1'='1%"_s)));
    // If the typed quote had closed the literal, the condition '1'='1' would hold for the three
    // rooms. A count of zero shows that the whole text was searched for as a remark.
    EXPECT_EQ(logic.cdsRoom.RecordCount(), 0);
}

TEST(RoomStateBoardLogicTest, HandTagFiltersAndOrdersPreferInUseFirst)
{
    using L = TRoomStateBoardLogic;
    // Without states and without the activated flag the hand tag text is empty, not 1=1. State
    // names are trimmed before they are quoted, as the spaces around 空闲 show.
    EXPECT_EQ(L::HandBrandFilterText({}, false), QString());
    EXPECT_EQ(L::HandBrandFilterText({u" 空闲 "_s, u"占用"_s}, false),
              u"F_State in ('空闲','占用')"_s);
    EXPECT_EQ(L::HandBrandFilterText({u"占用"_s}, true),
              u"F_State in ('占用') and F_ACTIVATED = 1"_s);
    EXPECT_EQ(L::HandBrandFilterText({}, true), u"F_ACTIVATED = 1"_s);
    // With both flags set the in-use order wins over the order by joined tags. The second flag
    // decides when the first one is off.
    EXPECT_EQ(L::HandBrandIndexName(true, true), u"cdsHandBrandIndex1"_s);
    EXPECT_EQ(L::HandBrandIndexName(false, true), u"cdsHandBrandF_JoinID"_s);
    EXPECT_EQ(L::HandBrandIndexName(false, false), u"cdsHandBrandF_ShowID"_s);
}

TEST(RoomStateBoardLogicTest, TheBusinessDaySpansMidnightFromEitherSide)
{
    // The hours 10:00 to 02:00 cross midnight. At 01:00 the day that began on the 9th is still
    // running, while at 11:00 the day that ends on the 11th has started. Hours that stay within
    // one date, 08:00 to 23:00, keep that date even at 07:00, before opening.
    QString from, to;
    TRoomStateBoardLogic::BusinessDayWindow(u"10:00:00"_s, u"02:00:00"_s,
                                            QDateTime(QDate(2026, 3, 10), QTime(1, 0)), from, to);
    EXPECT_EQ(from, u"2026-03-09 10:00:00"_s);
    EXPECT_EQ(to, u"2026-03-10 02:00:00"_s);
    TRoomStateBoardLogic::BusinessDayWindow(u"10:00:00"_s, u"02:00:00"_s,
                                            QDateTime(QDate(2026, 3, 10), QTime(11, 0)), from, to);
    EXPECT_EQ(from, u"2026-03-10 10:00:00"_s);
    EXPECT_EQ(to, u"2026-03-11 02:00:00"_s);
    TRoomStateBoardLogic::BusinessDayWindow(u"08:00:00"_s, u"23:00:00"_s,
                                            QDateTime(QDate(2026, 3, 10), QTime(7, 0)), from, to);
    EXPECT_EQ(from, u"2026-03-10 08:00:00"_s);
    EXPECT_EQ(to, u"2026-03-10 23:00:00"_s);
}

TEST(RoomStateBoardLogicTest, TheBillListJoinsThreeTechniciansAndCountsAllLines)
{
    TRoomStateBoardLogic logic;
    lineFields(logic.cdsVConsumeState);
    // Five lines go on one bill. The first is a named one and the second has an end time, which
    // produce the + and the ↓ in the text below.
    for (int i = 1; i <= 5; ++i)
        addLine(logic.cdsVConsumeState, u"C%1"_s.arg(i), u"B1"_s, u"101"_s, u"A%1"_s.arg(i),
                u"00%1"_s.arg(i), u"足浴"_s, {}, i == 2 ? u"2026-03-10 10:00:00"_s : QString(),
                u"01"_s, i == 1 ? 1 : 0);
    logic.cdsVReceive.AddFieldDef(u"F_ID"_s, ftString, 20);
    logic.cdsVReceive.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    logic.cdsVReceive.AddFieldDef(u"F_HANDBRANDID"_s, ftString, 10);
    logic.cdsVReceive.CreateDataSet();
    logic.cdsVReceive.AppendRecord({u"B1", u"101", u""});
    // This bill has a hand tag but no room and no consumption lines, so it must still get a row of
    // its own.
    logic.cdsVReceive.AppendRecord({u"B2", u"", u"H9"});
    logic.BuildRoomBillList(true);
    // Three technicians are written out, but F_COUNT is 5 because it covers the lines left out as
    // well. The bill without lines shows 未点单 followed by its id, with a count of 1.
    EXPECT_EQ(column(logic.cdsRoomMune,
                     {u"F_ROOMID"_s, u"F_RECEIVEID"_s, u"F_WORKERSTR"_s, u"F_COUNT"_s}),
              (QStringList{u"R101|B1|001+ 足浴/002 足浴↓/003 足浴|5"_s, u"|B2|未点单B2|1"_s}));
    // Another shop's board leaves the list as it was.
    logic.cdsVConsumeState.EmptyDataSet();
    logic.BuildRoomBillList(false);
    EXPECT_EQ(logic.cdsRoomMune.RecordCount(), 2);
}

TEST(RoomStateBoardLogicTest, ClockInfoNamesTheTechniciansRoomsAndTheRoomOfTheLatestClock)
{
    TRoomStateBoardLogic logic;
    // The value is a ready quoted list of headship ids, as it would stand inside an SQL in clause.
    // It marks the line with headship 09 below as a manager's.
    logic.MinisterCostHeadShipIds = u"'09'"_s;
    roomRows(logic.cdsRoomClone, {u"101"_s, u"102"_s});
    lineFields(logic.cdsVConsumeState);
    TClientDataSet& l = logic.cdsVConsumeState;
    addLine(l, u"C1"_s, u"B1"_s, u"101"_s, u"A1"_s, u"001"_s, u"足浴"_s, u"2026-03-10 10:00:00"_s,
            {}, u"01"_s, 0, u"30"_s);
    // This clock starts at 10:30, later than the one at 10:00 in room 101, so R102 becomes the
    // current room. The line is also a named one, which puts 点钟 after the room in the detail text.
    addLine(l, u"C2"_s, u"B2"_s, u"102"_s, u"A1"_s, u"001"_s, u"推拿"_s, u"2026-03-10 10:30:00"_s,
            {}, u"01"_s, 1, u"50"_s);
    // The line has the same id C2 as the one before but a second technician and no start time,
    // which gives 未上钟 instead of a clock time.
    addLine(l, u"C2"_s, u"B2"_s, u"102"_s, u"A2"_s, u"002"_s, u"推拿"_s, {}, {}, u"01"_s, 0,
            u"60"_s);
    addLine(l, u"C3"_s, u"B2"_s, u"102"_s, u"M1"_s, u"900"_s, u"巡房"_s, {}, {}, u"09"_s);
    logic.BuildWorkerClockInfo();
    // Technician A1 works on two bills and gets one row with both rooms and both bills joined by
    // commas. M1 has no row here.
    EXPECT_EQ(
        column(logic.cdsWorkerState, {u"F_WORKERID"_s, u"F_ROOMIDINFO"_s, u"F_RECEIVEIDINFO"_s}),
        (QStringList{u"A1|R101,R102|B1,B2"_s, u"A2|R102|B2"_s}));
    // Reading the columns left the dataset at its end, so it is moved back to the first
    // technician.
    logic.cdsWorkerState.First();
    EXPECT_EQ(
        logic.cdsWorkerState.FieldByName(u"F_WORKERINFO")->AsString(),
        u"【当前房间:R102】上钟详细=房间:R101(足浴:10:00:00|剩余 30)    房间:R102点钟(推拿:10:30:00|剩余 50)"_s);
    logic.cdsWorkerState.Next();
    EXPECT_EQ(logic.cdsWorkerState.FieldByName(u"F_GOODSINFO")->AsString(), u"(推拿|未上钟 60)"_s);
    // The manager's line is no technician's, but it is a line of the bill.
    EXPECT_EQ(logic.cdsConsumeWorker.RecordCount(), 3);
}

TEST(RoomStateBoardLogicSetUpTest, AQueueDoubleClickOpensTheChangeOnlyForOneRunningLine)
{
    // One situation in the queue with the expected answer. An empty message with open false means
    // that the double click does nothing and says nothing.
    struct Case
    {
        const char16_t* name;
        int runningLines; // of technician 001-0007; one more ended line always
        bool right268;
        bool stopClock;
        bool open;
        const char16_t* message;
    };
    // The first row has no running line and stays silent. Two running lines, right 268 or a
    // stopped clock each block the change with a message of their own, although the last two have
    // a single running line that would otherwise open it.
    const Case cases[] = {
        {u"idle", 0, false, false, false, u""},
        {u"one line", 1, false, false, true, u""},
        {u"two lines", 2, false, false, false, u"请您输入的退钟员工存在同时多项目上钟, 请手工处理！"},
        {u"right 268", 1, true, false, false, u"对不起!您[不允许录单改员工]，请检查!"},
        {u"stop clock", 1, false, true, false, u"7当前正处于停钟状态,请先结束停钟！"},
    };
    for (const Case& c : cases) {
        TRoomStateBoardLogic logic;
        TClientDataSet& lines = logic.cdsVConsumeStateTmp;
        for (const char16_t* f : {u"F_WORKERID", u"F_HEADSHIPID", u"F_ENDDATETIME"})
            lines.AddFieldDef(QString::fromUtf16(f), ftString, 20);
        lines.AddFieldDef(u"F_STARTTIMES"_s, ftInteger);
        lines.CreateDataSet();
        // This line has an end time, so it does not count as running. Its headship 02 differs from
        // the 01 expected below, which would reveal that the wrong line had been picked.
        lines.AppendRecord({OleVariant(u"001-0007"_s), OleVariant(u"02"_s),
                            OleVariant(u"2026-01-01 10:00:00"_s), OleVariant(60)});
        // The running lines get the headships 01, 02 and so on, with an empty end time. In the
        // cases that open there is just the one with 01.
        for (int i = 0; i < c.runningLines; ++i)
            lines.AppendRecord({OleVariant(u"001-0007"_s), OleVariant(u"0"_s + QString::number(i + 1)),
                                OleVariant(), OleVariant(60)});
        // Another technician's line and a line without a clock do not count.
        lines.AppendRecord({OleVariant(u"001-0008"_s), OleVariant(u"05"_s), OleVariant(),
                            OleVariant(60)});
        // Zero in F_STARTTIMES is what makes this a line without a clock, although it belongs to
        // the same technician and has not ended.
        lines.AppendRecord({OleVariant(u"001-0007"_s), OleVariant(u"06"_s), OleVariant(),
                            OleVariant(0)});
        TClientDataSet& stops = logic.cdsVConsumeStateStopClockOnly;
        stops.AddFieldDef(u"F_WORKERID"_s, ftString, 20);
        stops.CreateDataSet();
        if (c.stopClock)
            stops.AppendRecord({OleVariant(u"001-0007"_s)});
        // The id finds the technician's lines, while the short number 7 is used for the text, as
        // in the stopped clock message that begins with it.
        const TRoomStateBoardLogic::TQueueDoubleClick what =
            logic.QueueDoubleClick(u"001-0007"_s, u"7"_s, c.right268);
        const std::string name = QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(what.Open, c.open) << name;
        EXPECT_EQ(what.Message, QString::fromUtf16(c.message)) << name;
        // The headship is checked just for the cases that open, since the others have no line to
        // hand over.
        if (c.open) {
            EXPECT_EQ(what.HeadShipID, u"01"_s) << name;
        }
    }
}

TEST(RoomStateBoardLogicSetUpTest, ControlsNeedAnyOfTheirRightsAndTheOnlineServiceAllFive)
{
    // Builds a rights check that grants exactly the listed numbers. The list is captured by value,
    // so the returned function stays usable after the outer lambda has ended.
    const auto only = [](QList<int> held) { return [held](int r) { return held.contains(r); }; };
    EXPECT_TRUE(TRoomStateBoardLogic::ControlAllowed(u"bbtnEdit"_s, only({33})));
    EXPECT_FALSE(TRoomStateBoardLogic::ControlAllowed(u"bbtnFastInvoice"_s, only({33})));
    EXPECT_FALSE(TRoomStateBoardLogic::ControlAllowed(u"pmiCheckOut"_s, only({4})));
    // An empty list of rights is enough for bbtnClose, so this control does not depend on a right.
    EXPECT_TRUE(TRoomStateBoardLogic::ControlAllowed(u"bbtnClose"_s, only({})));
    EXPECT_TRUE(TRoomStateBoardLogic::OnlineDestineConfigured(u"a"_s, u"b"_s, u"c"_s, u"d"_s,
                                                             u"e"_s));
    // A value of a single space counts as missing, and one missing value out of five is enough to
    // refuse.
    EXPECT_FALSE(TRoomStateBoardLogic::OnlineDestineConfigured(u"a"_s, u"b"_s, u" "_s, u"d"_s,
                                                              u"e"_s));
}
