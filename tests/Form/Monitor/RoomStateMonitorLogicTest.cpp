/*
 * Checks the rules of the room and technician board without a window or database: orders of
 * technicians, clock states, colours and words, legends, notices, announcements and the settings
 * file. The time is passed in as a value, so minutes left and display times come out the same on
 * each run. Small builders make technicians and lookups, and a test then follows the data from
 * open consume lines through ApplyConsumeLine to the texts and boards made from it. Tests on
 * settings write a file in a temporary folder and load it back, including damaged ones; those that
 * redirect the log folder reset it at the end.
 */
#include "Monitor/RoomStateMonitorLogic.h"

#include "DateTime.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace room_state_monitor_logic_test {

// One fixed day, so results do not depend on when the tests run.
QDateTime at(int h, int m = 0, int s = 0)
{
    return QDateTime(QDate(2026, 3, 10), QTime(h, m, s));
}

// The shown number equals the id, so a cell text can be compared with the id directly. Headship
// and remaining seconds have defaults for tests that do not look at them.
TMonitorWorker worker(const QString& id, const QString& sex, int state, int current, int original,
                      const QString& headship = u"01"_s, int remain = 0)
{
    TMonitorWorker w;
    w.workerId = id;
    w.showWorkerId = id;
    w.sex = sex;
    w.state = state;
    w.currentIndex = current;
    w.originalIndex = original;
    w.queueHeadshipId = headship;
    w.remainSecond = remain;
    return w;
}

// Reduces a list to its ids, so one comparison checks both order and content.
QStringList ids(const QList<TMonitorWorker>& list)
{
    QStringList out;
    for (const TMonitorWorker& w : list)
        out << w.workerId;
    return out;
}

TConsumeLookups plainLookups()
{
    TConsumeLookups l;
    // The added R shows in a result that the room's display name was looked up and the raw id not
    // passed through.
    l.roomShowId = [](const QString& id) -> QString { return u"R"_s + id; };
    l.handBrandShowId = [](const QString&) { return QString(); };
    return l;
}

} // namespace room_state_monitor_logic_test

using namespace room_state_monitor_logic_test;

TEST(RoomStateMonitorLogic, RefreshSecondsWhenShown)
{
    // Text that is no number gives 30 seconds; a number outside 5 to 1800 gives 15. Both bounds
    // belong to the range: 5 and 1800 stay, 4 and 2000 become 15.
    const QList<std::pair<QString, int>> cases{{u"30"_s, 30},     {u"abc"_s, 30},  {u""_s, 30},
                                               {u"3"_s, 15},      {u"2000"_s, 15}, {u"5"_s, 5},
                                               {u"1800"_s, 1800}, {u"4"_s, 15}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(RoomStateRefreshSecondsOnShow(text), seconds) << text.toStdString();
}

TEST(RoomStateMonitorLogic, EachWorkerOrderOnOneDataSet)
{
    // Two headships, both sexes, current and original positions apart from the numbers.
    const QList<TMonitorWorker> set{worker(u"05"_s, u"女"_s, 1, 2, 1, u"02"_s, 300),
                                    worker(u"01"_s, u"男"_s, 2, 3, 2, u"01"_s, 900),
                                    worker(u"03"_s, u"女"_s, 1, 1, 3, u"01"_s, 60),
                                    worker(u"02"_s, u"男"_s, 1, 1, 2, u"02"_s, 120),
                                    worker(u"04"_s, u"男"_s, 2, 2, 1, u"01"_s, 30)};
    using O = TRoomStateMonitorSettings::WorkerOrder;
    struct Case
    {
        O order;
        bool bySex;
        QString index;
        QStringList expected;
    };
    // Current and original order sort by headship first, then by position: Dynamic puts 03, 04, 01
    // of headship 01 before 02, 05 of headship 02. With sex, 女 comes before 男 inside a headship,
    // so 05 moves ahead of 02 although its position is later. Number order ignores the headship,
    // and here the sex variant gives the same result.
    const QList<Case> cases{
        {O::Number, false, u"Aptotic"_s, {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s}},
        {O::Current, false, u"Dynamic"_s, {u"03"_s, u"04"_s, u"01"_s, u"02"_s, u"05"_s}},
        {O::Original, false, u"AptoticOld"_s, {u"04"_s, u"01"_s, u"03"_s, u"05"_s, u"02"_s}},
        {O::Number, true, u"AptoticSex"_s, {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s}},
        {O::Current, true, u"DynamicSex"_s, {u"03"_s, u"04"_s, u"01"_s, u"05"_s, u"02"_s}},
        {O::Original, true, u"AptoticOldSex"_s, {u"03"_s, u"04"_s, u"01"_s, u"05"_s, u"02"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkerIndexName(c.order, c.bySex), c.index);
        // SortWorkers sorts in place, so each case starts from a fresh copy and not from the
        // previous order.
        QList<TMonitorWorker> list = set;
        SortWorkers(list, c.index);
        EXPECT_EQ(ids(list), c.expected) << c.index.toStdString();
    }
    QList<TMonitorWorker> list = set;
    // Remaining time disregards headship and sex: 30, 60, 120, 300 and 900 seconds.
    SortWorkers(list, u"Remainsecond"_s);
    EXPECT_EQ(ids(list), (QStringList{u"04"_s, u"03"_s, u"02"_s, u"05"_s, u"01"_s}));
}

TEST(RoomStateMonitorLogic, ClockStatesFromTheOpenLines)
{
    const int awokeLimit = 10;
    struct Case
    {
        int startedMinutesAgo;
        QString word;
        QString awoke;
    };
    // A 60-minute clock: 10 minutes left is hurrying, 11 is a plain clock.
    for (const Case& c : QList<Case>{{50, u"催钟"_s, u"10"_s}, {49, u"上钟"_s, u"11"_s}}) {
        QList<TMonitorWorker> ws{worker(u"A1"_s, u"女"_s, 2, 1, 1)};
        TMonitorConsumeLine l;
        l.roomId = u"101"_s;
        l.workerId = u"A1"_s;
        // The planned length is 60 minutes taken once. Started 50 minutes ago it leaves 10, which
        // is within the limit of 10 and counts as hurrying; started 49 minutes ago it leaves 11.
        l.startTimes = 60;
        l.amount = 1;
        l.startDateTime = at(12).addSecs(-60 * c.startedMinutesAgo);
        ApplyConsumeLine(l, ws, plainLookups(), at(12));
        ApplyConsumeLine(l, ws, plainLookups(), at(12)); // repeated: nothing moves further
        EXPECT_EQ(WorkerTextWord(ws[0], awokeLimit), c.word);
        EXPECT_EQ(ws[0].awoke, c.awoke);
        EXPECT_EQ(ws[0].roomId, u"R101"_s);
        // The end is the start plus the planned length, which is the same moment as now plus the
        // minutes left.
        EXPECT_EQ(ws[0].curEndDateTime, at(12).addSecs(60 * c.awoke.toInt()));
    }
}

TEST(RoomStateMonitorLogic, DispatchedToTwoRoomsAndNamedClocks)
{
    QList<TMonitorWorker> ws{worker(u"A1"_s, u"男"_s, 2, 1, 1)};
    // No start time is set: that is what makes a line a dispatch still waiting and not a running
    // clock.
    TMonitorConsumeLine waiting;
    waiting.roomId = u"102"_s;
    waiting.workerId = u"A1"_s;
    waiting.startTimes = 45;
    waiting.amount = 1;
    waiting.enterDateTime = at(11, 50);
    waiting.workerEnterDateTime = at(11, 55);
    // Copied before the changes, so both lines share technician and length and differ in room,
    // naming and start.
    TMonitorConsumeLine running = waiting;
    running.roomId = u"101"_s;
    running.isNamed = true;
    running.startDateTime = at(11, 30);
    // The waiting line comes first on purpose. The running clock must still take the main room,
    // with 点 for a named clock, and the waiting one the place after the arrow.
    ApplyConsumeLine(waiting, ws, plainLookups(), at(12));
    ApplyConsumeLine(running, ws, plainLookups(), at(12));
    EXPECT_EQ(ws[0].roomId, u"R101点"_s);
    EXPECT_EQ(ws[0].waitRoomId, u"R102"_s);
    EXPECT_EQ(WorkerRoomText(ws[0]), u"R101点→R102"_s);
    EXPECT_EQ(ws[0].isWorker, u"1"_s);

    // Sent and not started: the minutes since the dispatch, and the not-started word.
    QList<TMonitorWorker> sent{worker(u"B2"_s, u"女"_s, 2, 1, 1)};
    waiting.workerId = u"B2"_s;
    ApplyConsumeLine(waiting, sent, plainLookups(), at(12));
    // Counted from the technician's own dispatch at 11:55, not from the line's entry at 11:50,
    // which would give 10.
    EXPECT_EQ(sent[0].awoke, u"5"_s);
    EXPECT_EQ(sent[0].isWorker, u"2"_s);
    EXPECT_EQ(WorkerTextWord(sent[0], 10), u"未起钟"_s);
}

TEST(RoomStateMonitorLogic, TextAndColourWordsOfTheQueueStates)
{
    struct Case
    {
        int state;
        bool destineCombine;
        QString text, colour;
    };
    // States 3 to 8 share one text, but the colour word tells some of them apart: 4 is resting, 5
    // is overtime, and 6 is a booking if destineCombine is set. State 8 with the flag on shows
    // that the flag does not count there.
    const QList<Case> cases{{1, false, u"待钟"_s, u"待钟"_s}, {3, false, u"挂牌"_s, u"挂牌"_s},
                            {4, false, u"挂牌"_s, u"休息"_s}, {5, false, u"挂牌"_s, u"加班"_s},
                            {6, true, u"挂牌"_s, u"预约"_s},  {6, false, u"挂牌"_s, u"挂牌"_s},
                            {7, false, u"挂牌"_s, u"挂牌"_s}, {8, true, u"挂牌"_s, u"挂牌"_s}};
    for (const Case& c : cases) {
        const TMonitorWorker w = worker(u"X"_s, u"女"_s, c.state, 1, 1);
        EXPECT_EQ(WorkerTextWord(w, 10), c.text) << c.state;
        EXPECT_EQ(WorkerColourWord(w, 10, c.destineCombine), c.colour) << c.state;
    }
}

TEST(RoomStateMonitorLogic, TurnsTextAndCircledNumbers)
{
    // 1 to 10 use the circled signs and 11 to 20 the bracketed ones; above that plain digits are
    // used, and zero gives no text at all.
    EXPECT_EQ(CircledNumber(1), u"①"_s);
    EXPECT_EQ(CircledNumber(10), u"⑩"_s);
    EXPECT_EQ(CircledNumber(11), u"⑾"_s);
    EXPECT_EQ(CircledNumber(20), u"⒇"_s);
    EXPECT_EQ(CircledNumber(25), u"25"_s);
    EXPECT_EQ(CircledNumber(0), QString());
    TRoomStateMonitorSettings s;
    s.showTurns = true;
    TMonitorWorker w = worker(u"X"_s, u"男"_s, 2, 1, 1);
    w.noNamedAmount = 12;
    w.namedAmount = 2;
    // Unnamed clocks appear as a sign, named ones as a number after the plus.
    EXPECT_EQ(WorkerTurnsText(w, s, 1), u"⑿+2"_s);
    // The added clock joins the named ones, 2 + 1 = 3, followed by the amerce amount in brackets
    // and the male mark.
    w.addClockAndNamedAmount = 1;
    s.showAmerce = true;
    s.maleMark = true;
    w.amerceAmount = -1;
    EXPECT_EQ(WorkerTurnsText(w, s, 0), u"⑿+3(-1) 男"_s);
    w = worker(u"X"_s, u"男"_s, 1, 1, 1);
    // With no turns to show the mark stands alone, without a leading space.
    EXPECT_EQ(WorkerTurnsText(w, s, 0), u"男"_s);
    s.showTurns = false;
    // Switching the turns off empties the whole text, including the mark that is still enabled.
    EXPECT_EQ(WorkerTurnsText(w, s, 0), QString());
}

TEST(RoomStateMonitorLogic, BoardCountsFilterAndHeadshipSections)
{
    // One technician for each case: 01 hurrying, 02 sent, 03 at rest and 04 waiting. The rest
    // option takes 03 off the board.
    QList<TMonitorWorker> ws{
        worker(u"01"_s, u"男"_s, 2, 1, 1, u"01"_s), worker(u"02"_s, u"女"_s, 2, 2, 2, u"02"_s),
        worker(u"03"_s, u"女"_s, 3, 3, 3, u"01"_s), worker(u"04"_s, u"男"_s, 1, 4, 4, u"02"_s)};
    ws[0].awoke = u"8"_s; // hurrying
    ws[0].isWorker = u"1"_s;
    ws[1].awoke = u"3"_s; // sent, not started
    ws[1].isWorker = u"2"_s;
    TRoomStateMonitorSettings s;
    s.hideRest = true;
    s.showWithHeadShip = true;
    const TWorkerBoard b =
        BuildWorkerBoard(ws, s, {{u"02"_s, u"足疗"_s}, {u"01"_s, u"按摩"_s}}, u"5"_s, 10);
    // Headers go in brackets so that they cannot be mistaken for technicians in the comparison.
    QStringList cells;
    for (const TWorkerCell& c : b.cells)
        cells << (c.header ? u"[" + c.text + u"]" : c.text);
    // The sections follow the order of the headship list handed in, 02 before 01, and not the
    // order of the ids.
    EXPECT_EQ(cells, (QStringList{u"[足疗]"_s, u"02"_s, u"04"_s, u"[按摩]"_s, u"01"_s}));
    // The 5 handed in, less one hurrying and one not started, leaves 3, so no technician is
    // counted under two legends.
    EXPECT_EQ(b.legendWork, u"上钟:3"_s);
    EXPECT_EQ(b.legendHurry, u"催钟:1"_s);
    EXPECT_EQ(b.legendNotStarted, u"未起钟:1"_s);
    // Ids of the choice lists never become filter text: a quote in one matches nothing.
    s.headships = {u"01') OR (1=1"_s};
    EXPECT_TRUE(BuildWorkerBoard(ws, s, {}, u"0"_s, 10).workers.isEmpty());
}

TEST(RoomStateMonitorLogic, HurryStripTakesTheSoonestOfEachSex)
{
    // M4 has the least time left but is waiting, not working, so the strip must pass over him.
    QList<TMonitorWorker> ws{worker(u"M1"_s, u"男"_s, 2, 1, 1, u"01"_s, 900),
                             worker(u"M2"_s, u"男"_s, 2, 2, 2, u"01"_s, 61),
                             worker(u"M3"_s, u"男"_s, 2, 3, 3, u"01"_s, 300),
                             worker(u"M4"_s, u"男"_s, 1, 4, 4, u"01"_s, 10),
                             worker(u"F1"_s, u"女"_s, 2, 5, 5, u"01"_s, 120)};
    // The amount holds for each sex separately: two of the three working men, and the one woman
    // there is.
    const THurryStrip strip = BuildHurryStrip(ws, u"2"_s);
    ASSERT_EQ(strip.male.size(), 2);
    EXPECT_EQ(strip.male[0].workerId, u"M2"_s);
    // 61 seconds round up to 2 minutes; rounding down would announce the end too early.
    EXPECT_EQ(strip.male[0].leavingMinutes, 2);
    EXPECT_EQ(strip.male[1].workerId, u"M3"_s);
    ASSERT_EQ(strip.female.size(), 1);
    EXPECT_EQ(strip.columns, 10);
    // Zero is a valid amount and leaves the strip empty, whereas text that is no number falls back
    // to 10.
    EXPECT_TRUE(BuildHurryStrip(ws, u"0"_s).male.isEmpty());
    EXPECT_EQ(HurryAmount(u"x"_s), 10);
    EXPECT_EQ(HurryStripCaption(10), u"10个催钟技师"_s);
}

TEST(RoomStateMonitorLogic, RoomWordsAndCallColour)
{
    // A bill paid in advance keeps the state 已结账, so the word comes from the counts: with 2 of 2
    // clocks over the room is finished, with 1 of 2 it is still occupied.
    TMonitorRoom prior;
    prior.state = u"已结账"_s;
    prior.isPriorCheckout = 1;
    prior.checkIn = 2;
    prior.overAmount = 2;
    EXPECT_EQ(RoomColourWord(prior), u"已完成"_s);
    EXPECT_EQ(RoomWordSample(RoomColourWord(prior)), u"shpFinish"_s);
    prior.overAmount = 1;
    EXPECT_EQ(RoomColourWord(prior), u"占用"_s);
    // No clock ordered is decided before the finished ones are compared, as overAmount is still 1
    // here.
    prior.checkIn = 0;
    EXPECT_EQ(RoomColourWord(prior), u"未点单"_s);
    // A free room that is being held gets a word and a sample of its own.
    TMonitorRoom held;
    held.state = u"空闲"_s;
    held.isTake = 1;
    EXPECT_EQ(RoomColourWord(held), u"空闲占用"_s);
    EXPECT_EQ(RoomWordSample(u"空闲占用"_s), u"shpTake"_s);

    TMonitorRoom used;
    used.state = u"使用中"_s;
    used.checkIn = 1;
    // The call came in at 11:50. With the flag true it is shown as the technician's and leaves the
    // room's colour alone; with false it shows the 10 minutes waited and takes the colour.
    TMonitorRoomCall addClock{at(11, 50), u"101"_s, 3, u"加钟"_s};
    EXPECT_EQ(RoomCallText(addClock, true, at(12)), u"技师加钟"_s);
    EXPECT_FALSE(RoomTakesCallColour(used, &addClock, true));
    EXPECT_EQ(RoomCallText(addClock, false, at(12)), u"加钟:10"_s);
    EXPECT_TRUE(RoomTakesCallColour(used, &addClock, false));
    // A null pointer means the room has no call; an open tea bill alone is then enough to take the
    // colour.
    EXPECT_FALSE(RoomTakesCallColour(used, nullptr, false));
    used.teaBillStr = u"茶水"_s;
    EXPECT_TRUE(RoomTakesCallColour(used, nullptr, false));
    // The colour alternates only with calls or tea bills, and only with the option.
    EXPECT_TRUE(RoomCallBlinks(true, 1, 0));
    EXPECT_TRUE(RoomCallBlinks(true, 0, 1));
    EXPECT_FALSE(RoomCallBlinks(true, 0, 0));
    EXPECT_FALSE(RoomCallBlinks(false, 3, 3));
}

TEST(RoomStateMonitorLogic, FloorsLimitThePlacedRoomsNotTheFreeCount)
{
    QList<TMonitorRoom> rooms;
    // Even rooms are free and odd ones used, two on each floor. Room 1 has 5 minutes left, within
    // the limit of 10.
    for (int i = 0; i < 4; ++i) {
        TMonitorRoom r;
        r.roomId = QString::number(i);
        r.showId = u"10"_s + QString::number(i);
        r.floorId = i < 2 ? u"1"_s : u"2"_s;
        r.state = r.rawState = i % 2 ? u"使用中"_s : u"空闲"_s;
        r.roomAwokeTime = i == 1 ? u"5"_s : QString();
        rooms << r;
    }
    TRoomStateMonitorSettings s;
    TRoomBoard all = BuildRoomBoard(rooms, s, 10);
    EXPECT_EQ(all.rooms.size(), 4);
    EXPECT_EQ(all.legendFree, u"空闲:2"_s);
    EXPECT_EQ(all.legendHurry, u"催钟:1"_s);
    // Two rooms are in use, but the hurrying one is counted under its own legend.
    EXPECT_EQ(all.legendUsed, u"使用:1"_s);
    s.floors = {u"2"_s};
    TRoomBoard two = BuildRoomBoard(rooms, s, 10);
    EXPECT_EQ(two.rooms.size(), 2);
    // Floor 2 holds one free room, so the 2 comes from both floors: the choice of floors does not
    // change the count.
    EXPECT_EQ(two.freeRooms, 2);
}

TEST(RoomStateMonitorLogic, TileTechniciansMarksAndShortIds)
{
    // The list is split at commas and the empty entry dropped. A leading @ marks a technician who
    // has not started and is removed from the text. The last two characters are kept, and a
    // trailing plus does not count among them: A0020+ gives 20+.
    const QList<TTileWorkerItem> items = RoomTileWorkers(u"A0012,@A0015,,A0020+"_s, 2);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, u"12"_s);
    EXPECT_FALSE(items[0].notStarted);
    EXPECT_EQ(items[1].text, u"15"_s);
    EXPECT_TRUE(items[1].notStarted);
    EXPECT_EQ(items[2].text, u"20+"_s);
    // A length of zero means the full id, still without the @.
    EXPECT_EQ(RoomTileWorkers(u"@A0015"_s, 0)[0].text, u"A0015"_s);
    EXPECT_EQ(OneRowAmount(u"x"_s), 3);
    // Zero per row would leave no place for a tile, so it gets the default of 3 just like
    // unreadable text.
    EXPECT_EQ(OneRowAmount(u"0"_s), 3);
    EXPECT_EQ(OneRowAmount(u"4"_s), 4);
}

TEST(RoomStateMonitorLogic, VacancyOrderOfOpenBills)
{
    // Each line holds room, start, end, amount and length in minutes. An empty end means the clock
    // has not been closed.
    const QDateTime now = at(12);
    const QList<TVacancyLine> lines{// 101: two running clocks ending in 5 and 12 minutes.
                                    {u"101"_s, now.addSecs(-55 * 60), {}, 1, 60},
                                    {u"101"_s, now.addSecs(-48 * 60), {}, 1, 60},
                                    // 102: everything done.
                                    {u"102"_s, now.addSecs(-90 * 60), now.addSecs(-30 * 60), 1, 60},
                                    // 103: a clock past its end.
                                    {u"103"_s, now.addSecs(-70 * 60), {}, 1, 60},
                                    // 104: waits for its first clock: not listed.
                                    {u"104"_s, {}, {}, 1, 60}};
    // The empty room name at the end of the list must be dropped without an entry.
    const QList<TVacancyEntry> list =
        VacancyOrder({u"101"_s, u"102"_s, u"103"_s, u"104"_s, QString()}, lines, now);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].showId, u"102"_s);
    // -9 and -8 are markers, not minutes: room 103 is 10 minutes over and still gets -8. Being
    // negative they sort ahead of rooms with time left, finished before overdue.
    EXPECT_EQ(list[0].minute, -9);
    EXPECT_EQ(list[1].showId, u"103"_s);
    EXPECT_EQ(list[1].minute, -8);
    EXPECT_EQ(list[2].showId, u"101"_s);
    // The later of the two ends counts, as the room is not free until its last clock is over.
    EXPECT_EQ(list[2].minute, 12);
    EXPECT_EQ(VacancyText(list[0], now), u"已完成"_s);
    EXPECT_EQ(VacancyText(list[1], now), u"未下钟"_s);
    // The text is worked out against the time passed in, so an entry keeps counting down without
    // being rebuilt: 12 - 5 = 7, and after 13 minutes it is overdue.
    EXPECT_EQ(VacancyText(list[2], now.addSecs(5 * 60)), u"7"_s);
    EXPECT_EQ(VacancyText(list[2], now.addSecs(13 * 60)), u"未下钟"_s);
}

TEST(RoomStateMonitorLogic, SettingTextsAreFilledTextually)
{
    EXPECT_EQ(FillPlaceholders(u"恭祝技师%s生日快乐。"_s, {u"◆01☆小李◆"_s}),
              u"恭祝技师◆01☆小李◆生日快乐。"_s);
    // A stray "%" or another format never reads a value nor fails.
    EXPECT_EQ(FillPlaceholders(u"%d折 100% %s %x%"_s, {u"A"_s}), u"%d折 100% A %x%"_s);
    // Placeholders without a value disappear, so a text with too many of them stays readable.
    EXPECT_EQ(FillPlaceholders(u"请技师%s到房间%s清扫。"_s, {u"02"_s}), u"请技师02到房间清扫。"_s);
    // An inserted value is not searched again, so its %s and % stay as they are. Just the first
    // [工号] is filled; the second one remains.
    EXPECT_EQ(FillWorkerMark(u"◆[工号]☆[姓名]◆[工号]"_s, u"%s"_s, u"100%"_s), u"◆%s☆100%◆[工号]"_s);
}

TEST(RoomStateMonitorLogic, NoticeBarText)
{
    TRoomStateMonitorSettings s;
    TNoticeInput in;
    // No input gives no text, so separators must not appear on their own.
    EXPECT_EQ(ComposeNoticeText(in, s), QString());
    in.noticesMain = u"今日例会"_s;
    in.noticesDeputy = u"新品上市"_s;
    in.workerBirthDay = u"◆01☆小李◆"_s;
    in.clientBirthDay = u"张三"_s;
    // With the default setting the bar takes the main notice and the technicians' birthdays. With
    // workerRoom off it takes the deputy notice and the guests' birthdays.
    EXPECT_EQ(ComposeNoticeText(in, s), u"今日例会    恭祝技师◆01☆小李◆生日快乐。"_s);
    s.workerRoom = false;
    EXPECT_EQ(ComposeNoticeText(in, s), u"新品上市      恭祝贵宾张三生日快乐。"_s);
    // Cleaning requests replace the rest; the technicians who have not started go first.
    s.depurate = true;
    s.depurateByWorker = false;
    // The sentences are made here, while depurateByWorker is off, and so name just the room.
    // Switching it on later does not change the texts already in the list.
    in.cleaning = {CleaningText(s, u"07"_s, u"101"_s), CleaningText(s, u"08"_s, u"102"_s)};
    EXPECT_EQ(ComposeNoticeText(in, s), u"101房间需要清扫。,102房间需要清扫。"_s);
    s.notStartWorker = true;
    // The ids count only together with the notStartWorker option. They are joined in one bracket,
    // and the cleaning texts follow after a space.
    in.notStartedIds = {u"05"_s, u"06"_s};
    EXPECT_EQ(ComposeNoticeText(in, s),
              u"请技师[05,06]速去上钟。 101房间需要清扫。,102房间需要清扫。"_s);
    s.depurateByWorker = true;
    EXPECT_EQ(CleaningText(s, u"07"_s, u"101"_s), u"请技师07到房间101清扫。"_s);
}

TEST(RoomStateMonitorLogic, AnnouncementsStayForTheirTime)
{
    QMutex lock;
    using Step = TAnnouncementList::Step;
    // tick compares the time with the newest entry and tells the caller what to do. The fourth
    // argument says whether the text is on screen now, which is why the first call asks for Show.
    TAnnouncementList one;
    one.append(at(12), u"101房间加钟"_s, &lock);
    EXPECT_EQ(one.tick(at(12, 0, 1), 10, 30, false, &lock), Step::Show);
    // At exactly 10 seconds the text still stands; it is hidden one second later, and that step
    // also empties the list.
    EXPECT_EQ(one.tick(at(12, 0, 10), 10, 30, true, &lock), Step::Nothing);
    EXPECT_EQ(one.tick(at(12, 0, 11), 10, 30, true, &lock), Step::Hide);
    EXPECT_EQ(one.count(&lock), 0);

    // Three within seconds: 3 × 10 s, at most 30 s, after the newest.
    TAnnouncementList three;
    // A null lock is accepted as well as a real one.
    three.append(at(12), u"一"_s, nullptr);
    three.append(at(12, 0, 2), u"二"_s, &lock);
    three.append(at(12, 0, 4), u"三"_s, &lock);
    EXPECT_EQ(three.texts(&lock), (QStringList{u"三"_s, u"二"_s, u"一"_s}));
    // The newest entry is from 12:00:04, so 30 seconds reach to 12:00:34, and the text goes at
    // 12:00:35. Counted from the first entry it would have gone earlier.
    EXPECT_EQ(three.tick(at(12, 0, 34), 10, 30, true, &lock), Step::Nothing);
    EXPECT_EQ(three.tick(at(12, 0, 35), 10, 30, true, &lock), Step::Hide);
    EXPECT_EQ(three.tick(at(12, 0, 36), 10, 30, false, &lock), Step::Nothing);
    // Text that is no number falls back to the value given beside it.
    EXPECT_EQ(SpeakSeconds(u"x"_s, 10), 10);
}

TEST(RoomStateMonitorLogic, SettingsFileMissingCorruptAndKept)
{
    QTemporaryDir dir;
    SetLog4KivBaseFolder(dir.path());
    const QString file = dir.filePath(u"BackgroundGridini/屏.Ini"_s);
    const TRoomStateMonitorSettings defaults = TRoomStateMonitorSettings::defaults();
    // A file that does not exist gives the defaults and no failure.
    EXPECT_EQ(TRoomStateMonitorSettings::load(file).seconds, defaults.seconds);

    TRoomStateMonitorSettings s = defaults;
    s.showTurns = true;
    s.seconds = u"45"_s;
    // The brackets and the percent sign have a meaning elsewhere, in ini sections and in formats;
    // here they must come back unchanged.
    s.workerMark = u"[姓名]-[工号]%"_s;
    s.floors = {u"1"_s, u"3"_s};
    s.workerOrder = TRoomStateMonitorSettings::WorkerOrder::Original;
    s.colors[u"shpFree"_s] = QColor(1, 2, 3);
    s.filterStates = {u"空闲"_s, u"已结账"_s};
    s.filterAll = true;
    s.save(file);
    const TRoomStateMonitorSettings back = TRoomStateMonitorSettings::load(file);
    EXPECT_TRUE(back.showTurns);
    EXPECT_EQ(back.filterStates, s.filterStates);
    EXPECT_TRUE(back.filterAll);
    EXPECT_EQ(back.seconds, u"45"_s);
    EXPECT_EQ(back.workerMark, s.workerMark);
    EXPECT_EQ(back.floors, s.floors);
    EXPECT_EQ(back.workerOrder, s.workerOrder);
    EXPECT_EQ(back.color(u"shpFree"_s), QColor(1, 2, 3));

    // Garbage keeps the defaults of what does not read, with a log line.
    QFile f(file);
    // Opening for writing alone empties the file, so nothing of the settings saved above can help
    // the load.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02garbage\n[RoomStateMonitor]\nchkShowTurns=vielleicht\nRoomOrder=x\n"
            "shpFree.Color=nocolour\nedtSecond=20\n");
    f.close();
    const TRoomStateMonitorSettings bad = TRoomStateMonitorSettings::load(file);
    // Each value is judged by itself: the unreadable switch, order and colour fall back, while the
    // 20 seconds in the same file are taken.
    EXPECT_FALSE(bad.showTurns);
    EXPECT_EQ(bad.roomOrder, defaults.roomOrder);
    EXPECT_EQ(bad.color(u"shpFree"_s), defaults.color(u"shpFree"_s));
    EXPECT_EQ(bad.seconds, u"20"_s);
    // The log is kept under the folder set at the top, one file per day. It has to name the key
    // that did not read.
    QFile log(
        dir.filePath(u"Logs/"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("RoomOrder"));
    SetLog4KivBaseFolder({});
}

// "同步设置字体大小" / "同步设置字体颜色" reach exactly the labels of one group.
TEST(RoomStateMonitorLogic, SampleFontSyncStaysInItsGroup)
{
    const TRoomStateMonitorSettings defaults = TRoomStateMonitorSettings::defaults();
    // The number covers the group with the source label in it: 5 means the source and four others.
    // Zero stands for a label in no group, for which the sync reports false and changes nothing.
    struct Case
    {
        const char16_t* label;
        bool colour;
        int changed; // labels whose font differs from the defaults afterwards
    };
    for (const Case& c : {Case{u"lblCuiAwoke", true, 5}, Case{u"lblFreeRoomID", false, 6},
                          Case{u"lblDoState", true, 3}, Case{u"lblMinister", true, 0},
                          Case{u"lblMinister", false, 0}}) {
        const QString label = QString::fromUtf16(c.label);
        TRoomStateMonitorSettings s = defaults;
        TSampleFont f = s.font(label);
        f.color = QColor(0x11, 0x22, 0x33);
        f.family = u"黑体"_s;
        f.pixels = 33;
        // The source gets its new look first; the sync then reads it from the settings and passes
        // on either the colour or the rest.
        s.fonts.insert(label, f);
        EXPECT_EQ(c.colour ? SyncSampleFontColor(s, label) : SyncSampleFontSize(s, label),
                  c.changed > 0)
            << label.toStdString();
        const QStringList group = SampleFontGroup(label);
        EXPECT_EQ(group.size(), c.changed) << label.toStdString();
        int changed = 0;
        for (auto it = s.fonts.begin(); it != s.fonts.end(); ++it) {
            // Skips the source and the labels left as they were, so what remains is what the sync
            // touched.
            if (it.key() == label || it.value() == defaults.font(it.key()))
                continue;
            ++changed;
            EXPECT_TRUE(group.contains(it.key()))
                << label.toStdString() << " reached " << it.key().toStdString();
            const TSampleFont& g = it.value();
            const TSampleFont& d = defaults.font(it.key());
            if (c.colour) {
                EXPECT_EQ(g.color, f.color);
                EXPECT_EQ(g.pixels, d.pixels); // the size stays
            } else {
                EXPECT_EQ(g.family, f.family);
                EXPECT_EQ(g.pixels, f.pixels);
                EXPECT_EQ(g.color, d.color); // the colour stays
                EXPECT_EQ(g.bold, d.bold);
            }
        }
        // The source was skipped in the count, hence one less; qMax keeps the cases without a
        // group at zero.
        EXPECT_EQ(changed, qMax(0, c.changed - 1)) << label.toStdString();
    }
}

// Each text of a tile takes the sample label of the tile's state.
TEST(RoomStateMonitorLogic, TileTextsTakeTheirStatesSampleFont)
{
    using RT = TRoomTileText;
    using WT = TWorkerTileText;
    EXPECT_EQ(RoomTileLabel(u"空闲"_s, RT::ShowId), u"lblFreeRoomID"_s);
    EXPECT_EQ(RoomTileLabel(u"使用中"_s, RT::Minutes), u"lblCheckInAwoke"_s);
    EXPECT_EQ(RoomTileLabel(u"已结账"_s, RT::Amount), u"lblCheckoutAmount"_s);
    EXPECT_EQ(RoomTileLabel(u"空闲占用"_s, RT::ShowId), u"lblTakeRoomID"_s);
    EXPECT_EQ(RoomTileLabel(u"已完成"_s, RT::Workers), u"lblFinishState"_s);
    // A paid room has no label of its own for the technicians' text and borrows the one of the
    // occupied room.
    EXPECT_EQ(RoomTileLabel(u"已结账"_s, RT::Workers), u"lblCheckInState"_s);
    EXPECT_EQ(WorkerTileLabel(u"催钟"_s, WT::Minutes), u"lblCuiAwoke"_s);
    EXPECT_EQ(WorkerTileLabel(u"待钟"_s, WT::Minutes), u"lblFreeWAwoke"_s);
    EXPECT_EQ(WorkerTileLabel(u"上钟"_s, WT::Turns), u"lblTruntimesWorker"_s);
    EXPECT_EQ(WorkerTileLabel(u"休息"_s, WT::Number), u"lblRestWorkerID"_s);
    // A state without a sample of its own takes the waiting technician's.
    EXPECT_EQ(WorkerTileLabel(u"挂牌"_s, WT::StartTime), u"lblWorkerFreeStartTime"_s);
    EXPECT_EQ(WorkerTileLabel(u"预约"_s, WT::HeadShip), u"lblFreeHeadShip"_s);
    // Every label a tile names is one the panel offers (and stores).
    const TRoomStateMonitorSettings s = TRoomStateMonitorSettings::defaults();
    for (const QString& word : {u"空闲"_s, u"占用"_s, u"未点单"_s, u"已结账"_s, u"已完成"_s})
        for (RT t : {RT::ShowId, RT::Minutes, RT::Amount, RT::Workers})
            EXPECT_TRUE(s.fonts.contains(RoomTileLabel(word, t))) << word.toStdString();
    for (const QString& word :
         {u"待钟"_s, u"上钟"_s, u"挂牌"_s, u"休息"_s, u"催钟"_s, u"未起钟"_s, u"加班"_s, u"预约"_s})
        for (WT t : {WT::Number, WT::StartTime, WT::Minutes, WT::Turns, WT::Room, WT::Destine,
                     WT::HeadShip})
            EXPECT_TRUE(s.fonts.contains(WorkerTileLabel(word, t))) << word.toStdString();
}

TEST(RoomStateMonitorLogic, SampleFontsAreStoredAndABadOneIsIgnored)
{
    QTemporaryDir dir;
    SetLog4KivBaseFolder(dir.path());
    const QString file = dir.filePath(u"BackgroundGridini/屏.Ini"_s);
    TRoomStateMonitorSettings s = TRoomStateMonitorSettings::defaults();
    // A family with the separator in it still reads back.
    s.fonts[u"lblCuiAwoke"_s] = {u"Noto|Sans"_s, 21, true, QColor(0xAA, 0, 0)};
    // A legend caption keeps its own font beside the samples'.
    s.fonts[u"lblNoWorker"_s] = {u"楷体"_s, 19, true, QColor(Qt::black)};
    s.announceFontFamily = u"黑体"_s;
    s.announceFontBold = true;
    s.save(file);
    TRoomStateMonitorSettings back = TRoomStateMonitorSettings::load(file);
    // The size, colour and weight stand beside the family in one entry, so a separator inside the
    // name must not shift them.
    EXPECT_EQ(back.font(u"lblCuiAwoke"_s).pixels, 21);
    EXPECT_EQ(back.font(u"lblCuiAwoke"_s).color, QColor(0xAA, 0, 0));
    EXPECT_TRUE(back.font(u"lblCuiAwoke"_s).bold);
    EXPECT_EQ(back.font(u"lblNoWorker"_s), s.font(u"lblNoWorker"_s));
    EXPECT_EQ(back.announceFontFamily, u"黑体"_s);
    EXPECT_TRUE(back.announceFontBold);

    // Removes the saved fonts, so the three lines written below are the whole file.
    QFile::remove(file);
    {
        const TIniFile ini(file);
        const QString section = u"RoomStateMonitor"_s;
        // A size that is no number and one of 900, which is out of range, must both give the
        // default font. The third entry is good and must load in spite of the other two.
        ini.WriteString(section, u"lblCuiAwoke.Font"_s, u"%d|1|#000000|宋体"_s);
        ini.WriteString(section, u"lblFreeRoomID.Font"_s, u"900|1|#000000|宋体"_s);
        ini.WriteString(section, u"lblCuiStartTime.Font"_s, u"15|0|#00ff00|楷体"_s);
    }
    back = TRoomStateMonitorSettings::load(file);
    const TRoomStateMonitorSettings defaults = TRoomStateMonitorSettings::defaults();
    EXPECT_EQ(back.font(u"lblCuiAwoke"_s), defaults.font(u"lblCuiAwoke"_s));
    EXPECT_EQ(back.font(u"lblFreeRoomID"_s), defaults.font(u"lblFreeRoomID"_s));
    EXPECT_EQ(back.font(u"lblCuiStartTime"_s).family, u"楷体"_s);
    SetLog4KivBaseFolder({});
}

TEST(RoomStateMonitorLogic, SettingsSeededFromTheLayoutFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QDir().mkpath(folder + u"GridIni"_s);
    // The older layout folder holds a file for the same caption, and none exists yet in the folder
    // for settings.
    QFile seed(folder + u"GridIni/屏 (二).ini"_s);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write("[RoomStateMonitor]\r\nedtSecond=60\r\n");
    seed.close();
    // The call returns the path in the new folder. The 60 seconds loaded through it show that the
    // values of the layout file were carried over.
    const QString file = RoomStateMonitorSettingsFile(folder, u"屏 (二)"_s);
    EXPECT_EQ(file, folder + u"BackgroundGridini/屏 (二).Ini"_s);
    EXPECT_EQ(TRoomStateMonitorSettings::load(file).seconds, u"60"_s);
}

TEST(RoomStateMonitorLogic, AnyBytesInTheSettingsFileGiveSettings)
{
    QTemporaryDir dir;
    SetLog4KivBaseFolder(dir.path());
    const QString file = dir.filePath(u"s.Ini"_s);
    // A fixed seed with a simple generator makes the same 200 files on each run, so a failure can
    // be repeated. The unsigned product wraps around by definition, and the shift leaves a number
    // from 0 to 65535.
    quint32 seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = "[RoomStateMonitor]\n";
        const int n = int(next() % 400);
        // About one byte in four is drawn from characters that matter to an ini file, so the noise
        // also forms keys, sections and broken lines; the others can have any value.
        for (int i = 0; i < n; ++i)
            bytes += char(next() % 4 == 0 ? "=\n%,#[]"[next() % 7] : char(next() % 256));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const TRoomStateMonitorSettings s = TRoomStateMonitorSettings::load(file);
        // Whatever was read, the tile must stay wide enough to draw and the order must be one the
        // enum has.
        EXPECT_GE(s.roomTile.width(), 40);
        EXPECT_LE(int(s.roomOrder), 2);
    }
    SetLog4KivBaseFolder({});
}

TEST(RoomStateMonitorLogic, ChoiceListsOfTheSettings)
{
    TClientDataSet floors;
    floors.AddFieldDef(u"F_AUTOID"_s, ftString, 10);
    floors.AddFieldDef(u"F_NAME"_s, ftString, 20);
    floors.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    floors.CreateDataSet();
    floors.AppendRecord({OleVariant(u"1"_s), OleVariant(u"一楼"_s), OleVariant(u"001"_s)});
    EXPECT_TRUE(FloorChoices(&floors, u"001"_s).isEmpty()); // one floor: nothing to choose
    // The second floor of shop 001 makes a choice worthwhile. The third record belongs to shop 002
    // and must not be offered.
    floors.AppendRecord({OleVariant(u"2"_s), OleVariant(u"二楼"_s), OleVariant(u"001"_s)});
    floors.AppendRecord({OleVariant(u"3"_s), OleVariant(u"别店"_s), OleVariant(u"002"_s)});
    const QList<TChoiceItem> list = FloorChoices(&floors, u"001"_s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].value, u"2"_s);
    EXPECT_EQ(list[1].text, u"2  -  二楼"_s);
    // Without a dataset the list is empty, so a caller may ask before the floors are loaded.
    EXPECT_TRUE(FloorChoices(nullptr, u"001"_s).isEmpty());
    // Unlike floors, a single headship is still offered.
    const QList<TChoiceItem> heads = HeadShipChoices({{u"01"_s, u"足疗"_s}});
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0].text, u"01  -  足疗"_s);
}
