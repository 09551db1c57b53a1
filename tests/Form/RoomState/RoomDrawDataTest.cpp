/*
 * Checks how a room or hand tag row becomes what a tile shows: its state, state line, background
 * colour, figures and stored style. Most of it calls plain functions with small input records, and
 * two tests run whole dataset rows through PrepareRoomDrawData. Current time and refresh time are
 * passed in as fixed values, so the minute figures do not depend on the clock. Several rules
 * compete for the same line or colour, and the cases are chosen to show which one wins.
 */
#include "RoomState/RoomDrawData.h"
#include "RoomState/RoomTileStyle.h"

#include "dataset/ClientDataSet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One input for DeriveTileState with the two results expected from it. The state and the caption
// are separate because a tile can stay in one state while its line shows something else.
struct StateCase
{
    const char16_t* state;
    int checkIn, noDo, over, prior, dirty;
    bool handBrand;
    const char16_t* statePlus;
    const char16_t* wantState;
    const char16_t* wantCaption;
};

// With two checked in, two over turns 使用中 into 已完成, while one over leaves it as it is. A count in
// noDo, or no counts at all, gives 未点单. Prior checkout, cleaning and the additional state change
// the caption and leave the state alone, and the cleaning caption is not used for hand tags.
const StateCase kStateCases[] = {
    {u"使用中", 2, 0, 2, 0, 0, false, u"", u"已完成", u"已完成"},
    {u"使用中", 2, 0, 1, 0, 0, false, u"", u"使用中", u"使用中"},
    {u"使用中", 0, 0, 0, 0, 0, false, u"", u"未点单", u"未点单"},
    {u"使用中", 0, 0, 0, 1, 0, false, u"", u"未点单", u"预结账"},
    {u"使用中", 2, 1, 0, 0, 0, false, u"", u"未点单", u"未点单"},
    {u"未点单", 1, 0, 0, 0, 0, false, u"", u"未点单", u"使用中"},
    {u"占用", 1, 0, 0, 0, 0, true, u"", u"占用", u"使用中"},
    {u"已结账", 0, 0, 0, 0, 1, false, u"", u"已结账", u"待清扫"},
    {u"已结账", 0, 0, 0, 0, 0, false, u"", u"已结账", u"已结账"},
    {u"已结账", 0, 0, 0, 0, 1, true, u"", u"已结账", u"已结账"},
    {u"已完成", 0, 0, 0, 1, 0, false, u"", u"已完成", u"预结账"},
    {u"空闲", 0, 0, 0, 0, 0, false, u"", u"空闲", u"空闲"},
    {u"空闲", 0, 0, 0, 0, 0, false, u"维修", u"空闲", u"维修"},
    {u"使用中", 2, 0, 1, 0, 0, false, u"保洁", u"使用中", u"保洁"},
};

} // namespace

TEST(RoomDrawDataTest, TheTileStateAndStateLineFollowTheCountsFirstRuleThatApplies)
{
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    for (const StateCase& c : kStateCases) {
        TTileStateInput in;
        in.state = QString::fromUtf16(c.state);
        in.checkIn = c.checkIn;
        in.noDoAmount = c.noDo;
        in.overAmount = c.over;
        in.isPriorCheckout = c.prior;
        in.isDirty = c.dirty;
        in.isHandBrand = c.handBrand;
        in.statePlus = QString::fromUtf16(c.statePlus);
        // The messages below print just the incoming state, which several rows share, so a failure
        // has to be matched to its row by the expected value too.
        const TTileState out = DeriveTileState(in, style);
        EXPECT_EQ(out.state, QString::fromUtf16(c.wantState)) << in.state.toStdString();
        EXPECT_EQ(out.caption, QString::fromUtf16(c.wantCaption)) << in.state.toStdString();
    }
}

TEST(RoomDrawDataTest, StoredStateCaptionsChangeEveryLineButPriorCheckoutAndCleaning)
{
    // Starts from the defaults and replaces two stored captions, so the other states keep their
    // usual text.
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.samples[TRoomTileStyle::Free].stateCaption = u"可用"_s;
    style.samples[TRoomTileStyle::Checkout].stateCaption = u"已买单"_s;
    TTileStateInput free;
    free.state = u"空闲"_s;
    EXPECT_EQ(DeriveTileState(free, style).caption, u"可用"_s);
    TTileStateInput dirty;
    dirty.state = u"已结账"_s;
    dirty.isDirty = 1;
    EXPECT_EQ(DeriveTileState(dirty, style).caption, u"待清扫"_s);
    // The same input without the dirty flag falls back to the stored checkout caption, which shows
    // that the cleaning text had been covering it.
    dirty.isDirty = 0;
    EXPECT_EQ(DeriveTileState(dirty, style).caption, u"已买单"_s);
    TTileStateInput prior;
    prior.state = u"已完成"_s;
    prior.isPriorCheckout = 1;
    EXPECT_EQ(DeriveTileState(prior, style).caption, u"预结账"_s);
}

TEST(RoomDrawDataTest, TheBackgroundTakesTheFirstColourRuleThatApplies)
{
    // The cases rank the rules: a reservation beats a call, a call beats the selection, and the
    // selection beats the colour of the state.
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TRoomDrawData free;
    free.RoomState = u"空闲"_s;
    TTilePaintState plain;
    EXPECT_EQ(TileBackColor(free, style, plain), QColor(Qt::white));
    TRoomDrawData plus = free;
    plus.StatePlus = u"维修"_s;
    // The hexadecimal value in the note has blue first and red last, so $00D7FF is red FF, green
    // D7 and blue 00. The same reading turns $408000 into red 00, green 80 and blue 40.
    EXPECT_EQ(TileBackColor(plus, style, plain), QColor(0xFF, 0xD7, 0x00)); // $00D7FF
    TRoomDrawData used;
    used.RoomState = u"使用中"_s;
    used.StatePlus = u"维修"_s; // only a free room takes the additional-state colour
    EXPECT_EQ(TileBackColor(used, style, plain), QColor(0x00, 0x80, 0x40)); // $408000
    TTilePaintState selected;
    selected.selected = true;
    EXPECT_EQ(TileBackColor(used, style, selected), QColor(0xC0, 0xC0, 0xC0));
    // This tile is not selected itself. It takes the selection colour because its JoinID equals
    // that of the selected tile.
    TRoomDrawData grouped = used;
    grouped.JoinID = u"7"_s;
    TTilePaintState group;
    group.selectJoinID = u"7"_s;
    EXPECT_EQ(TileBackColor(grouped, style, group), QColor(0xC0, 0xC0, 0xC0));
    TTilePaintState calling;
    calling.calling = true;
    calling.callColor = style.roomCallColor2;
    calling.selected = true;
    EXPECT_EQ(TileBackColor(used, style, calling), QColor(0xFF, 0x00, 0xFF));
    // A reserved room keeps its reservation colour, even while it calls.
    TRoomDrawData reserved = used;
    reserved.DEstineInfo = u"14:30"_s;
    EXPECT_EQ(TileBackColor(reserved, style, calling), QColor(0x9A, 0xFF, 0x9A));
    // With prepared off, the reservation colour and the grey of a tag that is not activated are
    // both left out, and the tile falls back to the colour of its state.
    TTilePaintState direct;
    direct.prepared = false;
    EXPECT_EQ(TileBackColor(reserved, style, direct), QColor(0x00, 0x80, 0x40));
    TRoomDrawData tag;
    tag.IsHandBrand = true;
    tag.RoomState = u"空闲"_s;
    tag.Activated = false;
    EXPECT_EQ(TileBackColor(tag, style, plain), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(TileBackColor(tag, style, direct), QColor(Qt::white));
}

TEST(RoomDrawDataTest, FiguresOfOpenTimesPlannedCheckoutsAndRefreshIntervals)
{
    // 1505 minutes are one day of 1440 plus 65 minutes, hence 01:05 after the day. At exactly 1440
    // the day appears with a zero remainder, and below that no day is written.
    EXPECT_EQ(FormatHandBrandUsedTime(1505), u"1天01:05"_s);
    EXPECT_EQ(FormatHandBrandUsedTime(59), u"00:59"_s);
    EXPECT_EQ(FormatHandBrandUsedTime(1440), u"1天00:00"_s);
    EXPECT_EQ(ZeroPad2(7), u"07"_s);
    EXPECT_EQ(ZeroPad2(12), u"12"_s);
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 50, 40));
    // From 15:30:00 to 15:50:40 is 20 minutes and 40 seconds, and the seconds are dropped. The
    // checkout at 15:50:00 is 40 seconds past, less than a full minute, so it still shows as a
    // time and not as overdue.
    EXPECT_EQ(PlannedCheckoutText(u"2026-03-10 15:30:00"_s, now), u"超时: 20"_s);
    EXPECT_EQ(PlannedCheckoutText(u"2026-03-10 16:05:00"_s, now), u"03-10 16:05"_s);
    EXPECT_EQ(PlannedCheckoutText(u"2026-03-10 15:50:00"_s, now), u"03-10 15:50"_s);
    EXPECT_EQ(PlannedCheckoutText(QString(), now), QString());
    // The limits 5 and 1800 are themselves accepted. Values just outside, such as 3 and 1801, and
    // text that is empty or no number fall back to 30 seconds.
    const std::pair<const char16_t*, int> intervals[] = {{u"3", 30}, {u"abc", 30},    {u"", 30},
                                                         {u"5", 5},  {u"1800", 1800}, {u"1801", 30},
                                                         {u"45", 45}};
    TRoomTileStyle style;
    for (const auto& [text, want] : intervals) {
        style.refreshSeconds = QString::fromUtf16(text);
        EXPECT_EQ(style.refreshInterval(), want) << style.refreshSeconds.toStdString();
    }
}

TEST(RoomDrawDataTest, ARoomRowPreparesItsFiguresAgainstTheRefreshTime)
{
    // The fields are declared as strings, numbers and times included, so the preparation has to
    // convert them and cope with empty cells.
    TClientDataSet rooms;
    for (const char16_t* f :
         {u"F_ROOMID", u"F_ROOMSHOWID", u"F_State", u"F_CheckIn", u"F_NODOAMOUNT", u"F_OVERAMOUNT",
          u"F_WORKERSTR", u"F_WorkerVancacyStr", u"F_RoomAwokeTime", u"F_NODOTIME",
          u"F_CheckoutDateTime", u"F_WAITNAMEDID", u"F_AMOUNT", u"F_Remark", u"F_PREPAYSTATE"})
        rooms.AddFieldDef(QString::fromUtf16(f), ftString, 50);
    rooms.CreateDataSet();
    rooms.AppendRecord({u"0010001", u"101", u"使用中", u"1", u"0", u"0", u"001", u"", u"40", u"",
                        u"", u"@002+,,003", u"2", u"VIP", u"1"});
    rooms.AppendRecord({u"0010002", u"102", u"使用中", u"1", u"1", u"0", u"", u"", u"", u"12",
                        u"2026-03-10 15:30:00", u"", u"1", u"", u""});
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TTileContext c;
    c.style = &style;
    // The row's minutes were right at the refresh, and now is 5 minutes and 40 seconds later. Five
    // whole minutes are taken off the time left, 40 to 35, and added to the waiting time, 12 to
    // 17.
    c.refreshTime = QDateTime(QDate(2026, 3, 10), QTime(15, 45));
    c.now = QDateTime(QDate(2026, 3, 10), QTime(15, 50, 40));
    rooms.First();
    const TRoomDrawData running = PrepareRoomDrawData(rooms, c);
    EXPECT_EQ(running.Caption, u"101"_s);
    EXPECT_TRUE(running.IsWorkerStart);
    EXPECT_EQ(running.Figure(), u"35"_s); // 40 minutes left at the refresh, five minutes ago
    // The marks @ and + and the empty entry are removed from @002+,,003, leaving the two numbers.
    EXPECT_EQ(running.WaitNamedID, u"002,003"_s);
    EXPECT_EQ(running.Amount, u"2 VIP"_s);
    EXPECT_EQ(running.RoomPrepayState, 0); // the setup does not show prepayments
    rooms.Next();
    const TRoomDrawData waiting = PrepareRoomDrawData(rooms, c);
    // The row says 使用中, but its count of 1 in F_NODOAMOUNT turns the state into 未点单.
    EXPECT_EQ(waiting.RoomState, u"未点单"_s);
    EXPECT_EQ(waiting.Figure(), u"17"_s);
    EXPECT_EQ(waiting.CheckoutDateTime, u"超时: 20"_s);
    // Prepared from the same row again, the record is equal: the tile keeps its own.
    EXPECT_TRUE(PrepareRoomDrawData(rooms, c) == waiting);
}

TEST(RoomDrawDataTest, TheStyleIsStoredAndReadBackAndAMissingFontNameIsKept)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // The folder is still empty, so loading must give the defaults. The path ends in a slash
    // because the file name is appended to it.
    TRoomTileStyle style = TRoomTileStyle::load(folder);
    EXPECT_TRUE(style == TRoomTileStyle::defaults());
    style.samples[TRoomTileStyle::CheckIn].back = QColor(10, 20, 30);
    style.samples[TRoomTileStyle::Do].texts[TRoomTileStyle::State].font =
        tileFont(u"没有的字体"_s, 21, false);
    style.tileSize = QSize(150, 120);
    style.roomCall = true;
    style.refreshSeconds = u"45"_s;
    style.save(folder);
    // Reads into a new object, so the values compared below can come just from what was saved.
    const TRoomTileStyle back = TRoomTileStyle::load(folder);
    EXPECT_EQ(back.samples[TRoomTileStyle::CheckIn].back, QColor(10, 20, 30));
    EXPECT_EQ(back.samples[TRoomTileStyle::Do].texts[TRoomTileStyle::State].font.family(),
              u"没有的字体"_s);
    EXPECT_EQ(back.tileSize, QSize(150, 120));
    EXPECT_TRUE(back.roomCall);
    EXPECT_EQ(back.refreshInterval(), 45);
}

TEST(RoomDrawDataTest, DirectModeShowsTheDirtyMinutesOnlyOfACleanRoom)
{
    TClientDataSet rooms;
    // The row has four of the fields a room can have, so the preparation must also work when the
    // others are missing from the dataset.
    for (const char16_t* f : {u"F_ROOMSHOWID", u"F_State", u"F_ISDIRTY", u"F_CHECKOUTMINUTES"})
        rooms.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    rooms.CreateDataSet();
    rooms.AppendRecord({u"101", u"已结账", u"1", u"15"});
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TTileContext c;
    c.style = &style;
    c.now = QDateTime(QDate(2026, 3, 10), QTime(15, 0));
    rooms.First();
    const TRoomDrawData prepared = PrepareRoomDrawData(rooms, c);
    EXPECT_EQ(prepared.Figure(), u"脏:15"_s);
    EXPECT_EQ(prepared.StateCaption, u"待清扫"_s);
    // The row is the same dirty one. With prepared off its 15 minutes are not shown, and the
    // figure is empty.
    c.prepared = false;
    EXPECT_EQ(PrepareRoomDrawData(rooms, c).Figure(), QString());
}
