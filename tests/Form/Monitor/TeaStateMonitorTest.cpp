#include "Monitor/RoomStateForMonitorFrm.h"
#include "Monitor/TeaStateForMonitorFrm.h"
#include "Monitor/TeaStateMonitorLogic.h"

#include "DayTimeClock.h"
#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "board/RoomBoard.h"

#include "Currency.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "IniFile.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.CashPro.Routines.h"
#include "Log4Kiv.h"
#include "RoomBoardFeed.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace tea_state_test {

QDateTime at(int h, int m)
{
    return QDateTime(QDate(2026, 3, 10), QTime(h, m));
}

TEST(TeaStateLogic, MinutesAndDurationTexts)
{
    const struct
    {
        int minutes;
        const char16_t* text;
    } cases[] = {{75, u"1小时15分钟"}, {60, u"60分钟"}, {61, u"1小时1分钟"},
                 {0, u"0分钟"},        {-1, u"-1分钟"}, {125, u"2小时5分钟"}};
    for (const auto& c : cases)
        EXPECT_EQ(TeaMinutesText(c.minutes), QString::fromUtf16(c.text)) << c.minutes;
    EXPECT_EQ(TeaUsedTimeText(-1), u"无"_s);
    EXPECT_EQ(TeaUsedTimeText(12), u"12分钟"_s);
}

TEST(TeaStateLogic, TheBusinessDayThatCrossesMidnight)
{
    const struct
    {
        QString start, end;
        QDateTime now;
        QDateTime expected;
    } cases[] = {
        {u"10:00:00"_s, u"02:00:00"_s, at(1, 0), QDateTime(QDate(2026, 3, 9), QTime(10, 0))},
        {u"10:00:00"_s, u"02:00:00"_s, at(11, 0), QDateTime(QDate(2026, 3, 10), QTime(10, 0))},
        {u"09:00:00"_s, u"23:00:00"_s, at(1, 0), QDateTime(QDate(2026, 3, 10), QTime(9, 0))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeaBusinessDayStart(c.start, c.end, c.now), c.expected)
            << c.now.toString().toStdString();
}

// The ticked areas and floors reach only the local copy of the rooms, each value quoted:
// a name with a quote filters by that name and nothing more.
TEST(TeaStateLogic, FiltersAreQuotedAndApplyToTheLocalRooms)
{
    EXPECT_EQ(TeaRoomFilter({}, {}), u"1=1"_s);
    EXPECT_EQ(TeaRoomFilter({u"1"_s, u"2"_s}, {}), u"F_FLOORAUTOID in ('1','2')"_s);
    EXPECT_EQ(TeaRoomFilter({}, {u"A'B"_s}), u"F_ROOMAREANAME in ('A''B')"_s);
    EXPECT_EQ(TeaRoomFilter({u"1"_s}, {u"东区"_s}),
              u"F_FLOORAUTOID in ('1') and F_ROOMAREANAME in ('东区')"_s);
    TClientDataSet rooms;
    rooms.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    rooms.AddFieldDef(u"F_FLOORAUTOID"_s, ftString, 10);
    rooms.AddFieldDef(u"F_ROOMAREANAME"_s, ftString, 20);
    rooms.CreateDataSet();
    for (const QStringList& r :
         {QStringList{u"1"_s, u"1"_s, u"A'B"_s}, QStringList{u"2"_s, u"1"_s, u"东区"_s},
          QStringList{u"3"_s, u"2"_s, u"A'B') or ('1'='1"_s}}) {
        rooms.Append();
        rooms.FieldByName(u"F_ROOMID"_s)->SetAsString(r[0]);
        rooms.FieldByName(u"F_FLOORAUTOID"_s)->SetAsString(r[1]);
        rooms.FieldByName(u"F_ROOMAREANAME"_s)->SetAsString(r[2]);
        rooms.Post();
    }
    SetCdsFilterPro(rooms, TeaRoomFilter({}, {u"A'B"_s}));
    EXPECT_EQ(rooms.RecordCount(), 1);
    SetCdsFilterPro(rooms, TeaRoomFilter({}, {u"A'B') or ('1'='1"_s}));
    EXPECT_EQ(rooms.RecordCount(), 1);
    SetCdsFilterPro(rooms, TeaRoomFilter({u"1"_s}, {u"东区"_s}));
    EXPECT_EQ(rooms.RecordCount(), 1);
}

TEST(TeaStateLogic, TileRowsAndColumns)
{
    EXPECT_EQ(TeaTileRows(10, 4), (QList<int>{4, 4, 2}));
    EXPECT_EQ(TeaTileRows(8, 4), (QList<int>{4, 4}));
    EXPECT_EQ(TeaTileColumns(1366, 517, 123), 6);
    EXPECT_EQ(TeaTileColumns(400, 517, 123), 1);
}

// A fixed set of rooms against the texts and colours each tile gets.
TEST(TeaStateLogic, TilesOfAFixedRoomSet)
{
    TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
    s.checkIn = s.checkOut = s.doState = s.finish = s.take = true;
    s.showWorker = true;
    s.oneRowAmount = u"2"_s;
    const QDateTime data = at(20, 0);
    const QDateTime now = at(20, 10);
    const auto room = [](QString show, QString state, int checkIn, int over, int noDo) {
        TMonitorRoom r;
        r.roomId = show;
        r.showId = show;
        r.state = state;
        r.checkIn = checkIn;
        r.overAmount = over;
        r.noDoAmount = noDo;
        return r;
    };
    // In use, two guests, one not ordered: the background of "未点单", the texts of "占用".
    TMonitorRoom a = room(u"101"_s, u"占用"_s, 2, 0, 1);
    a.amount = u"1/2"_s;
    a.roomAwokeTime = u"30"_s;
    a.workerStr = u"1001,@1002,+1003"_s;
    a.noDoTime = u"5"_s;
    TTeaTile t = BuildTeaTile(a, nullptr, true, s, 4, data, now);
    EXPECT_EQ(t.colourWord, u"未点单"_s);
    EXPECT_EQ(TeaStateSample(t.colourWord, s), u"Do"_s);
    EXPECT_EQ(t.textWord, u"占用"_s);
    EXPECT_EQ(t.guestCount, u"1/2"_s);
    EXPECT_EQ(t.minutes, u"20"_s); // 30 minutes to the reminder, ten of them gone
    EXPECT_EQ(t.waitText, u"(等15)"_s);
    EXPECT_FALSE(t.flashes);
    ASSERT_EQ(t.workers.size(), 3);
    EXPECT_EQ(t.workersPerLine, 2);
    EXPECT_FALSE(t.workers[0].notStarted);
    EXPECT_TRUE(t.workers[1].notStarted);
    EXPECT_EQ(t.workers[1].text, u"1002"_s);
    EXPECT_EQ(t.workers[2].text, u"+1003"_s);
    // An additional state stands alone.
    TMonitorRoom b = room(u"102"_s, u"空闲"_s, 0, 0, 0);
    b.statePlus = u"待清扫"_s;
    b.teaBillStr = u"茶水:1"_s;
    t = BuildTeaTile(b, nullptr, true, s, 4, data, now);
    EXPECT_EQ(t.statePlus, u"待清扫"_s);
    EXPECT_FALSE(t.flashes);
    EXPECT_TRUE(t.teaText.isEmpty() || t.callText.isEmpty());
    // A call and a tea text: both drawn, the tile flashes.
    TMonitorRoom c = room(u"103"_s, u"使用中"_s, 1, 0, 0);
    c.teaBillStr = u"茶水:0\n服务:1"_s;
    TMonitorRoomCall call{at(20, 5), u"103"_s, 1, u"呼叫服务"_s};
    t = BuildTeaTile(c, &call, true, s, 4, data, now);
    EXPECT_TRUE(t.flashes);
    EXPECT_EQ(t.callText, u"呼叫服务"_s);
    EXPECT_EQ(t.teaText, u"茶水:0\n服务:1"_s);
    // "只显示房间呼叫": only the tea text, centred, when there is no call.
    s.onlyRoomCall = true;
    t = BuildTeaTile(c, nullptr, true, s, 4, data, now);
    EXPECT_EQ(t.centreText, u"茶水:0\n服务:1"_s);
    s.onlyRoomCall = false;
    // An add-clock call: "技师加钟", or nothing and the state colour without those hints.
    TMonitorRoomCall addClock{at(20, 5), u"103"_s, 3, u"加钟"_s};
    t = BuildTeaTile(c, &addClock, true, s, 4, data, now);
    EXPECT_EQ(t.callText, u"技师加钟"_s);
    s.noAddClockHint = true;
    t = BuildTeaTile(c, &addClock, true, s, 4, data, now);
    EXPECT_TRUE(t.callText.isEmpty());
    EXPECT_TRUE(t.callColourExempt);
    // A free room that is taken, and a finished one counting since its end.
    TMonitorRoom d = room(u"104"_s, u"空闲"_s, 0, 0, 0);
    d.isTake = 1;
    EXPECT_EQ(BuildTeaTile(d, nullptr, true, s, 4, data, now).colourWord, u"空闲占用"_s);
    TMonitorRoom e = room(u"105"_s, u"已完成"_s, 2, 2, 0);
    e.endDateTime = at(19, 45);
    EXPECT_EQ(BuildTeaTile(e, nullptr, true, s, 4, data, now).minutes, u"25"_s);
    // Before the first load nothing flashes.
    EXPECT_FALSE(BuildTeaTile(c, &call, false, s, 4, data, now).flashes);
    // With every state switch off, every state takes the free samples.
    EXPECT_EQ(TeaStateSample(u"已完成"_s, TTeaStateMonitorSettings::defaults()), u"Free"_s);
}

// The "占用" sample's widths shape every tile: a dragged text's box is its width scaled from
// the sample to the tile, at its text's anchor; a text without one spans the tile.
TEST(TeaStateLogic, TileBoxesFollowTheSampleWidths)
{
    const QRect cell(10, 20, 120, 60); // right edge 129
    TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
    const TTeaTileBoxes spans = TeaTileBoxes(cell, s);
    EXPECT_EQ(spans.showId, QRect(13, 20, 117, 60));
    EXPECT_EQ(spans.amount, QRect(10, 20, 112, 60));
    EXPECT_EQ(spans.workers, QRect(15, 20, 115, 60));
    EXPECT_EQ(spans.tea, QRect(10, 20, 115, 60));

    struct Case
    {
        const char* why;
        QSize sample;
        int width;
        QRect amount;
        QRect showId;
    };
    const Case cases[]{
        {"the sample as wide as the tile", {120, 70}, 30, {92, 20, 30, 60}, {13, 20, 30, 60}},
        {"a sample half the tile's width", {60, 70}, 30, {62, 20, 60, 60}, {13, 20, 60, 60}},
        {"no sample size: tile pixels", {}, 45, {77, 20, 45, 60}, {13, 20, 45, 60}},
        {"wider than the tile: to its edge", {120, 70}, 500, {10, 20, 112, 60}, {13, 20, 117, 60}},
    };
    for (const Case& c : cases) {
        s.sampleArea = c.sample;
        s.sampleWidths = {{u"lblCheckInAmount"_s, c.width}, {u"lblCheckInRoomID"_s, c.width}};
        const TTeaTileBoxes b = TeaTileBoxes(cell, s);
        EXPECT_EQ(b.amount, c.amount) << c.why;
        EXPECT_EQ(b.showId, c.showId) << c.why;
        EXPECT_EQ(b.minutes, spans.minutes) << c.why; // the others keep spanning
        EXPECT_EQ(b.workers, spans.workers) << c.why;
    }
}

// The pixels of a drawn tile: a text whose box was narrowed draws nothing outside it, and
// the workers' line breaks where the next would pass its box.
TEST(TeaStateLogic, ATileDrawsEachTextInItsBox)
{
    TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
    s.showWorker = true;
    const QColor ink(0xFF, 0x00, 0x00);
    s.tileFonts[u"lblFreeAmount"_s] = {u"Arial"_s, 16, true, ink};
    s.tileFonts[u"lblFreeRoomID"_s] = {u"Arial"_s, 14, false, QColor(0x00, 0x00, 0xFF)};
    TTeaTile t;
    t.colourWord = t.textWord = u"空闲"_s;
    t.guestCount = u"12/34/56/78"_s;
    t.workers = {{u"1001"_s, false}, {u"1002"_s, false}, {u"1003"_s, false}};
    t.workersPerLine = 3;
    const QRect tile(0, 0, 200, 90);
    const auto draw = [&](const TTeaStateMonitorSettings& aSettings) {
        QImage image(tile.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        TTeaStateForMonitorForm::PaintTile(p, t, tile, aSettings, QColor(Qt::yellow));
        return image;
    };
    // The leftmost column and the rows holding ink of a colour: a pixel nearer the colour than
    // the white ground, since how many pixels of a glyph reach the exact colour depends on the
    // font the system finds for the name.
    const auto nearer = [](const QColor& aPixel, const QColor& aColor) {
        const auto distance = [&aPixel](const QColor& aTo) {
            const int r = aPixel.red() - aTo.red();
            const int g = aPixel.green() - aTo.green();
            const int b = aPixel.blue() - aTo.blue();
            return r * r + g * g + b * b;
        };
        return distance(aColor) < distance(QColor(Qt::white));
    };
    const auto leftmost = [&nearer](const QImage& aImage, const QColor& aColor, QSet<int>* aRows) {
        int left = aImage.width();
        for (int y = 0; y < aImage.height(); ++y)
            for (int x = 0; x < aImage.width(); ++x)
                if (nearer(aImage.pixelColor(x, y), aColor)) {
                    left = qMin(left, x);
                    if (aRows)
                        aRows->insert(y);
                }
        return left;
    };
    const QImage wide = draw(s);
    const int wideLeft = leftmost(wide, ink, nullptr);
    ASSERT_LT(wideLeft, 150); // the whole count, well into the tile

    TTeaStateMonitorSettings narrow = s;
    narrow.sampleArea = QSize(100, 60);
    narrow.sampleWidths = {{u"lblCheckInAmount"_s, 20}}; // 40 pixels of the 200
    const TTeaTileBoxes boxes = TeaTileBoxes(tile.adjusted(1, 1, -1, -1), narrow);
    ASSERT_EQ(boxes.amount.width(), 40);
    const QImage cut = draw(narrow);
    EXPECT_GE(leftmost(cut, ink, nullptr), boxes.amount.left());
    EXPECT_GT(leftmost(cut, ink, nullptr), wideLeft);

    // Three workers on one line of a wide box; a narrow box breaks them onto more lines.
    const QColor workerInk = s.tileFont(u"lblFreeRoomID"_s).color;
    QSet<int> oneLine;
    QSet<int> moreLines;
    leftmost(wide, workerInk, &oneLine);
    narrow.sampleWidths = {{u"lblCheckInState"_s, 25}}; // 50 pixels: one number a line
    leftmost(draw(narrow), workerInk, &moreLines);
    EXPECT_GT(moreLines.size(), oneLine.size() + 10);
}

// The flash colour switches only with "房间呼叫颜色替换", for a call or, failing one, an unpaid
// tea bill; without it no call is loaded and a room with a tea text keeps the first colour.
TEST(TeaStateLogic, WhenTheTilesBlink)
{
    struct Case
    {
        bool roomCall;
        int calls;
        int bills;
        bool blinks;
    };
    const Case cases[]{{true, 1, 0, true},
                       {true, 0, 2, true},
                       {true, 0, 0, false},
                       {false, 0, 2, false},
                       {false, 3, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TeaTilesBlink(c.roomCall, c.calls, c.bills), c.blinks)
            << c.roomCall << ' ' << c.calls << ' ' << c.bills;
    TMonitorRoom r;
    r.showId = r.roomId = u"101"_s;
    r.state = u"使用中"_s;
    r.checkIn = 1;
    r.teaBillStr = u"茶水:1"_s;
    TTeaStateMonitorSettings off = TTeaStateMonitorSettings::defaults();
    off.roomCall = false;
    EXPECT_TRUE(BuildTeaTile(r, nullptr, true, off, 4, at(20, 0), at(20, 5)).flashes);
    r.teaBillStr.clear();
    EXPECT_FALSE(BuildTeaTile(r, nullptr, true, off, 4, at(20, 0), at(20, 5)).flashes);
}

TEST(TeaStateLogic, BandsFollowTheRoom)
{
    QList<TTeaLine> lines(5);
    const QStringList rooms{u"101"_s, u"101"_s, u"102"_s, u"103"_s, u"103"_s};
    for (int i = 0; i < 5; ++i)
        lines[i].roomShowId = rooms[i];
    EXPECT_EQ(TeaBands(lines), (QList<int>{1, 1, 2, 3, 3}));
}

// The tiles' texts take the fonts of their state's samples; a state whose switch is off
// takes the free room's.
TEST(TeaStateLogic, TileTextsTakeTheirStatesSamples)
{
    TTeaStateMonitorSettings on = TTeaStateMonitorSettings::defaults();
    on.checkIn = on.checkOut = on.doState = on.finish = on.take = true;
    const TTeaStateMonitorSettings off = TTeaStateMonitorSettings::defaults();
    using T = TRoomTileText;
    struct Case
    {
        QString word;
        T text;
        QString withSwitch;
        QString without;
    };
    const Case cases[]{{u"占用"_s, T::ShowId, u"lblCheckInRoomID"_s, u"lblFreeRoomID"_s},
                       {u"使用中"_s, T::Workers, u"lblCheckInState"_s, u"lblFreeRoomID"_s},
                       {u"已结账"_s, T::Amount, u"lblCheckoutAmount"_s, u"lblFreeAmount"_s},
                       {u"已结账"_s, T::Workers, u"lblFreeRoomID"_s, u"lblFreeRoomID"_s},
                       {u"未点单"_s, T::Minutes, u"lblDoAwoke"_s, u"lblFreeAwoke"_s},
                       {u"已完成"_s, T::Workers, u"lblFinishState"_s, u"lblFreeRoomID"_s},
                       {u"空闲占用"_s, T::ShowId, u"lblTakeRoomID"_s, u"lblFreeRoomID"_s},
                       {u"维修"_s, T::Minutes, u"lblFreeAwoke"_s, u"lblFreeAwoke"_s}};
    for (const Case& c : cases) {
        EXPECT_EQ(TeaTileLabel(c.word, c.text, on), c.withSwitch) << c.word.toStdString();
        EXPECT_EQ(TeaTileLabel(c.word, c.text, off), c.without) << c.word.toStdString();
        EXPECT_TRUE(TeaTileFontLabels().contains(c.withSwitch));
    }
    // The defaults: room numbers grey, bold, 24 pixels; the tea text navy.
    EXPECT_EQ(off.tileFont(u"lblDoRoomID"_s),
              (TSampleFont{u"Arial"_s, 24, true, QColor(Qt::gray)}));
    EXPECT_EQ(off.tileFont(u"lblTeaAndService"_s).color, QColor(0x00, 0x00, 0x80));
}

// "字体同步设置": a room number hands its size to the six; a list sample its font to the
// pending and delivered samples and its size to the warning one; the warning sample only its
// size to all five.
TEST(TeaStateLogic, FontSyncOfTheSamples)
{
    TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
    s.tileFonts[u"lblDoRoomID"_s].pixels = 30;
    EXPECT_TRUE(SyncRoomIdFonts(s, u"lblDoRoomID"_s));
    for (const QString& label : TeaTileFontLabels())
        EXPECT_EQ(s.tileFont(label).pixels,
                  label.endsWith(u"RoomID"_s)
                      ? 30
                      : TTeaStateMonitorSettings::defaults().tileFont(label).pixels)
            << label.toStdString();
    EXPECT_FALSE(SyncRoomIdFonts(s, u"lblDoAmount"_s));

    const TSampleFont chosen{u"黑体"_s, 18, true, QColor(0x00, 0x40, 0x00)};
    s.listFonts[u"lblOTTeaFont"_s] = chosen;
    EXPECT_TRUE(SyncTeaListFonts(s, u"lblOTTeaFont"_s));
    for (const QString& label : {u"lblTTeaFont"_s, u"lblDTeaFont"_s, u"lblODTeaFont"_s})
        EXPECT_EQ(s.listFont(label), chosen) << label.toStdString();
    EXPECT_EQ(s.listFont(u"lblNTeaFont"_s).pixels, 18);
    EXPECT_EQ(s.listFont(u"lblNTeaFont"_s).color, QColor(Qt::red));
    EXPECT_EQ(s.listFont(u"lblNTeaFont"_s).family, u"Tahoma"_s);

    s.listFonts[u"lblNTeaFont"_s].pixels = 22;
    EXPECT_TRUE(SyncTeaListFonts(s, u"lblNTeaFont"_s));
    for (const QString& label : TeaListFontLabels())
        EXPECT_EQ(s.listFont(label).pixels, 22) << label.toStdString();
    EXPECT_EQ(s.listFont(u"lblTTeaFont"_s).family, u"黑体"_s);
    EXPECT_FALSE(SyncTeaListFonts(s, u"lblFreeRoomID"_s));
}

// The screen store keeps the tiles' fonts and the lists' heights, the list store the list
// samples' fonts; both keep the column widths, and the list store's win as it is read last.
TEST(TeaStateLogic, FontsWidthsAndHeightsAreStored)
{
    QTemporaryDir dir;
    SetLog4KivBaseFolder(dir.path());
    const QString screenFile = dir.filePath(u"BackgroundGridini/茶水扩展屏 (一).Ini"_s);
    const QString listFile = TeaListSettingsFile(dir.path() + u'/');
    TTeaStateMonitorSettings s = TTeaStateMonitorSettings::defaults();
    s.tileFonts[u"lblCheckInAmount"_s] = {u"楷体"_s, 17, true, QColor(0x12, 0x34, 0x56)};
    s.listFonts[u"lblDTeaFont"_s] = {u"Noto|Sans"_s, 15, false, QColor(0x65, 0x43, 0x21)};
    s.waitHeight = 410;
    s.finishHeight = 290;
    s.waitColumns = {60, 130, 40, 90, 110, 70};
    s.finishColumns = {61, 131, 41, 91, 71, 111};
    s.sampleWidths = {{u"lblCheckInAwoke"_s, 37}, {u"lblTeaAndService"_s, 52}};
    s.sampleArea = QSize(148, 72);
    s.saveScreen(screenFile);
    s.waitColumns = {70, 140, 50, 100, 120, 80};
    s.saveList(listFile);

    TTeaStateMonitorSettings back = TTeaStateMonitorSettings::defaults();
    back.loadScreen(screenFile);
    EXPECT_EQ(back.tileFont(u"lblCheckInAmount"_s), s.tileFont(u"lblCheckInAmount"_s));
    EXPECT_EQ(back.waitHeight, 410);
    EXPECT_EQ(back.finishHeight, 290);
    EXPECT_EQ(back.waitColumns, (QList<int>{60, 130, 40, 90, 110, 70}));
    EXPECT_EQ(back.sampleWidths, s.sampleWidths); // the undragged ones stay without a width
    EXPECT_EQ(back.sampleArea, QSize(148, 72));
    // The list samples live in the list store only.
    EXPECT_EQ(back.listFont(u"lblDTeaFont"_s),
              TTeaStateMonitorSettings::defaults().listFont(u"lblDTeaFont"_s));
    back.loadList(listFile);
    EXPECT_EQ(back.listFont(u"lblDTeaFont"_s), s.listFont(u"lblDTeaFont"_s));
    EXPECT_EQ(back.waitColumns, s.waitColumns);
    EXPECT_EQ(back.finishColumns, s.finishColumns);

    // A font or widths that do not read keep what was there, with a log line.
    {
        const TIniFile ini(listFile);
        ini.WriteString(u"TeaListMonitor"_s, u"lblDTeaFont.Font"_s, u"%s|1|#000000|宋体"_s);
        ini.WriteString(u"TeaListMonitor"_s, u"advsgTeaWait.ColWidths"_s, u"60,x,40"_s);
    }
    TTeaStateMonitorSettings bad = TTeaStateMonitorSettings::defaults();
    bad.loadList(listFile);
    EXPECT_EQ(bad.listFont(u"lblDTeaFont"_s),
              TTeaStateMonitorSettings::defaults().listFont(u"lblDTeaFont"_s));
    EXPECT_TRUE(bad.waitColumns.isEmpty());
    SetLog4KivBaseFolder({});
}

class TeaScreenTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The teas are dated minutes ago and listed by the queue's day: in the afternoon,
        // whatever the hour the suite runs, none lies before the day's start.
        clock.emplace(QTime(15, 0));
        DemoShopWindowTest::SetUp();
        SetLog4KivBaseFolder(dir.path());
        TDesktopScreens::SetScreens([] {
            return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1366, 768)};
        });
        TTeaStateForMonitorForm::InstallGateway();
        QSqlQuery q = store().exec(
            u"SELECT F_ID, F_SHOWID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        ASSERT_TRUE(q.next());
        room = q.value(0).toString();
        roomShow = q.value(1).toString();
        const QDateTime now = Clock::currentDateTime();
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_USERID, F_ISSTROKECARD) VALUES ('TEA0001', '001', ?, ?, 1, 'admin', 0)"_s,
                     {room, QVariant(now)});
        store().exec(u"UPDATE T_ROOM SET F_STATE = '占用' WHERE F_ID = ?"_s, {room});
        const auto line = [&](const QString& id, const QString& goods, int agoStart, int agoEnd) {
            store().exec(
                u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                u"F_AMOUNT, F_STARTDATETIME, F_ENDDATETIME) VALUES (?, 'TEA0001', ?, ?, ?, "
                u"?, ?)"_s,
                {id, goods, store().driver().moneyValue(Currency(0)),
                 store().driver().moneyValue(Currency(2)), QVariant(now.addSecs(-60 * agoStart)),
                 agoEnd < 0 ? QVariant() : QVariant(now.addSecs(-60 * agoEnd))});
        };
        line(u"G1"_s, u"0017"_s, 75, -1);
        line(u"G2"_s, u"0017"_s, 5, -1);
        line(u"G3"_s, u"0017"_s, 30, 20);
        server.server().board()->roomsChanged(u"001"_s);
        roomBoardFeed().Refresh(u"001"_s);
        ASSERT_TRUE(CdsDSSM->cdsJsonRoom->Active());
    }
    void TearDown() override
    {
        delete TTeaStateForMonitorForm::ByCaption(caption);
        TExtensionScreenGateway::InstallScreen(TExtensionScreenGateway::Screen::Tea, {});
        TDesktopScreens::SetScreens({});
        windowServices().isReconnecting = [] { return false; };
        SetLog4KivBaseFolder({});
        DemoShopWindowTest::TearDown();
        clock.reset();
    }
    TTeaStateForMonitorForm* open()
    {
        auto* screen = qobject_cast<TTeaStateForMonitorForm*>(TExtensionScreenGateway::OpenScreen(
            TExtensionScreenGateway::Screen::Tea, nullptr, caption, 1));
        if (screen) {
            EXPECT_TRUE(waitLoaded(*screen));
        }
        return screen;
    }
    static bool waitLoaded(TTeaStateForMonitorForm& s)
    {
        return QTest::qWaitFor([&] { return s.BaseTask().isNull(); }, 15000);
    }
    const QString caption = u"茶水扩展屏 (二)"_s;
    QString room;
    QString roomShow;
    std::optional<ScopedDayClock> clock;
};

TEST_F(TeaScreenTest, PendingAndDeliveredListsOfTheServer)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), caption);
    EXPECT_EQ(screen->geometry(), QRect(1366, 0, 1366, 768));
    EXPECT_FALSE(screen->hasFocus());
    ASSERT_EQ(screen->TeaWait().size(), 2);
    EXPECT_EQ(screen->TeaWait()[0].receiveId, u"TEA0001"_s);
    EXPECT_EQ(screen->TeaWait()[0].roomShowId, roomShow);
    EXPECT_EQ(screen->TeaWait()[0].minutes, 75);
    EXPECT_EQ(screen->TeaWait()[0].amount, 2);
    EXPECT_EQ(screen->WaitCell(0, 3), u"1小时15分钟"_s);
    // Past the warning minutes the waiting time is drawn in the warning font; not before.
    EXPECT_EQ(screen->WaitCellColor(0, 3), QColor(Qt::red));
    EXPECT_NE(screen->WaitCellColor(1, 3), QColor(Qt::red));
    // ... on the warning's background, which the row's other cells and the order not yet
    // past the warning do not take.
    const TTeaStateMonitorSettings& look = screen->Settings();
    EXPECT_EQ(screen->WaitCellBackground(0, 3), look.color(u"shpNBack"_s));
    EXPECT_NE(screen->WaitCellBackground(0, 2), look.color(u"shpNBack"_s));
    EXPECT_NE(screen->WaitCellBackground(1, 3), look.color(u"shpNBack"_s));
    TTeaStateMonitorSettings warned = look;
    warned.listColors[u"shpNBack"_s] = QColor(0xFF, 0xE0, 0x40);
    screen->SetSettings(warned);
    screen->LoadDataSource();
    ASSERT_TRUE(waitLoaded(*screen));
    EXPECT_EQ(screen->WaitCellBackground(0, 3), QColor(0xFF, 0xE0, 0x40));
    ASSERT_EQ(screen->TeaFinish().size(), 1);
    EXPECT_EQ(screen->TeaFinish()[0].minutes, 10);

    // The other order of the pending list.
    TTeaStateMonitorSettings s = screen->Settings();
    s.notArrivalSort = 1;
    screen->SetSettings(s);
    screen->LoadDataSource();
    ASSERT_TRUE(waitLoaded(*screen));
    ASSERT_EQ(screen->TeaWait().size(), 2);
    EXPECT_EQ(screen->TeaWait()[0].minutes, 5);

    // A floor that holds none of the rooms: nothing listed.
    s.floors = {u"9999"_s};
    screen->SetSettings(s);
    screen->LoadDataSource();
    ASSERT_TRUE(waitLoaded(*screen));
    EXPECT_TRUE(screen->RoomClone().isEmpty());
    EXPECT_TRUE(screen->TeaWait().isEmpty());
    EXPECT_TRUE(screen->TeaFinish().isEmpty());
}

// The worker installs room data and says so: the screen reloads once from what was
// installed and never reads the rooms itself.
TEST_F(TeaScreenTest, ARoomDataNoticeIsOneReloadAndNoFetch)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    const int before = screen->LoadsStarted();
    const QString installedAt = gLastRoomRefreshTime;
    store().exec(u"UPDATE T_ROOM SET F_STATE = '已结账' WHERE F_ID = ?"_s, {room});
    server.server().board()->roomsChanged(u"001"_s);
    emit roomBoardFeed().BoardDataInstalled(u"001"_s, installedAt);
    ASSERT_TRUE(waitLoaded(*screen));
    EXPECT_EQ(screen->LoadsStarted(), before + 1);
    EXPECT_EQ(gLastRoomRefreshTime, installedAt);
    bool stillOld = false;
    for (const TTeaTile& t : screen->Tiles())
        if (t.showId == roomShow)
            stillOld = t.colourWord != u"已结账"_s;
    EXPECT_TRUE(stillOld);
}

TEST_F(TeaScreenTest, OpeningTheCaptionAgainReplacesTheScreen)
{
    QPointer<TTeaStateForMonitorForm> first = open();
    ASSERT_TRUE(first);
    TTeaStateForMonitorForm* second = open();
    EXPECT_FALSE(first);
    EXPECT_EQ(TTeaStateForMonitorForm::ByCaption(caption), second);
}

TEST_F(TeaScreenTest, SettingsAreKeptPerCaptionAndTheListsShared)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->ToggleSetup();
    ASSERT_TRUE(screen->SetupPanel()->isVisible());
    EXPECT_TRUE(screen->SetupOk());
    EXPECT_TRUE(QFile::exists(dir.path() + u"/BackgroundGridini/"_s + caption + u".Ini"_s));
    screen->ToggleListSetup();
    screen->ListDefaults();
    EXPECT_TRUE(screen->ListSetupOk());
    EXPECT_TRUE(QFile::exists(dir.path() + u"/BackgroundGridIni/TeaListMonitor.ini"_s));
    // A file that cannot be written is reported and not taken for saved.
    QFile::setPermissions(screen->ScreenSettingsFile(), QFile::ReadOwner);
    EXPECT_FALSE(screen->SetupOk());
    EXPECT_FALSE(boxes.shown().isEmpty());
    QFile::setPermissions(screen->ScreenSettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
}

// The panels' samples: a chosen list font is what the rows are drawn in, its siblings follow
// with "字体同步设置"; a dragged column, the lists' splitter and the tile sample's splitters
// are kept, and the next screen of the caption starts with them.
TEST_F(TeaScreenTest, SamplesWidthsAndSplittersAreKept)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->WaitGrid()->rowCount(), 1);
    const TSampleFont chosen{u"黑体"_s, 19, true, QColor(0x00, 0x00, 0xA0)};
    TRoomStateForMonitorForm::SetFontChooser([&](TSampleFont& f) {
        f = chosen;
        return true;
    });
    screen->ToggleListSetup();
    screen->ChooseSampleFont(u"lblTTeaFont"_s);
    screen->ChooseSampleFont(u"lblCheckInRoomID"_s);
    TRoomStateForMonitorForm::SetFontChooser({});
    TRoomStateForMonitorForm::SetColorChooser([](QColor& c) {
        c = QColor(0x11, 0x22, 0x33);
        return true;
    });
    screen->ChooseSampleColor(u"shpDTeaBack"_s);
    TRoomStateForMonitorForm::SetColorChooser({});
    auto* sample = screen->ListPanel()->findChild<QLabel*>(u"lblODTeaFont"_s);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->font().pixelSize(), 19); // synchronised
    ASSERT_TRUE(screen->ListSetupOk());
    ASSERT_TRUE(waitLoaded(*screen));
    // A row that is not past the warning is drawn in its sample's font and colour.
    const QTableWidgetItem* goods = screen->WaitGrid()->item(0, 1);
    ASSERT_NE(goods, nullptr);
    // A cell without a font of its own draws in the grid's.
    const QFont shown =
        goods->data(Qt::FontRole).isValid() ? goods->font() : screen->WaitGrid()->font();
    EXPECT_EQ(shown.family(), u"黑体"_s);
    EXPECT_EQ(shown.pixelSize(), 19);
    EXPECT_EQ(goods->foreground().color(), chosen.color);

    screen->WaitGrid()->setColumnWidth(1, 177);
    screen->ListSplitter()->setSizes({450, 250});
    emit screen->ListSplitter()->splitterMoved(450, 1);
    screen->ToggleSetup();
    auto* across = screen->SetupPanel()->findChild<QSplitter*>(u"splTeaTileWidth"_s);
    auto* down = screen->SetupPanel()->findChild<QSplitter*>(u"splTeaTileHeight"_s);
    ASSERT_TRUE(across && down);
    EXPECT_EQ(across->sizes().value(0), screen->Settings().tile.width());
    const int acrossPanes = across->sizes().value(0) + across->sizes().value(1);
    const int downPanes = down->sizes().value(0) + down->sizes().value(1);
    across->setSizes({140, acrossPanes - 140});
    down->setSizes({70, downPanes - 70});
    screen->TakeSampleTileSize();
    EXPECT_EQ(screen->RoomGrid()->tileRect(0).size(), QSize(140, 70));
    // The guest count's handle in the "占用" sample, dragged: its width is taken against the
    // sample's, and comes back at the same share of the sample when the panel reopens.
    auto* row = screen->SetupPanel()->findChild<QSplitter*>(u"splCheckInRow0"_s);
    ASSERT_NE(row, nullptr);
    const int rowSpan = row->sizes().value(0) + row->sizes().value(1) + row->sizes().value(2);
    ASSERT_GT(rowSpan, 60);
    row->setSizes({30, rowSpan - 30 - rowSpan / 3, rowSpan / 3});
    screen->TakeSampleLabelWidth(u"lblCheckInAmount"_s);
    EXPECT_EQ(screen->Settings().sampleWidths.value(u"lblCheckInAmount"_s), rowSpan / 3);
    EXPECT_EQ(screen->Settings().sampleArea.width(), rowSpan);
    EXPECT_FALSE(screen->Settings().sampleWidths.contains(u"lblCheckInRoomID"_s));
    ASSERT_TRUE(screen->SetupOk());
    ASSERT_TRUE(waitLoaded(*screen));

    TTeaStateMonitorSettings back = TTeaStateMonitorSettings::defaults();
    back.loadScreen(screen->ScreenSettingsFile());
    back.loadList(screen->ListSettingsFile());
    EXPECT_EQ(back.listFont(u"lblDTeaFont"_s), chosen);
    EXPECT_EQ(back.listFont(u"lblNTeaFont"_s).pixels, 19);
    EXPECT_EQ(back.color(u"shpDTeaBack"_s), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(back.tileFont(u"lblCheckInRoomID"_s), chosen);
    EXPECT_EQ(back.tileFont(u"lblFreeRoomID"_s).pixels, 19);
    EXPECT_EQ(back.waitColumns.value(1), 177);
    EXPECT_EQ(back.tile, QSize(140, 70));
    EXPECT_GT(back.waitHeight, back.finishHeight);
    EXPECT_EQ(back.sampleWidths.value(u"lblCheckInAmount"_s), rowSpan / 3);

    delete screen;
    TTeaStateForMonitorForm* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->WaitGrid()->columnWidth(1), 177);
    EXPECT_EQ(again->RoomGrid()->tileRect(0).size(), QSize(140, 70));
    again->ToggleSetup();
    auto* rowAgain = again->SetupPanel()->findChild<QSplitter*>(u"splCheckInRow0"_s);
    ASSERT_NE(rowAgain, nullptr);
    const int spanAgain =
        rowAgain->sizes().value(0) + rowAgain->sizes().value(1) + rowAgain->sizes().value(2);
    EXPECT_NEAR(rowAgain->sizes().value(2), spanAgain / 3, 2);
}

// The refresh seconds are taken as they are typed (an empty field keeps the running ones);
// the list size shows on its sample at once.
TEST_F(TeaScreenTest, SecondsAndListSizeTakeEffectAsTyped)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->ToggleSetup();
    auto* seconds = screen->SetupPanel()->findChild<QLineEdit*>(u"edtSecond"_s);
    ASSERT_NE(seconds, nullptr);
    seconds->selectAll();
    QTest::keyClicks(seconds, u"45"_s);
    EXPECT_EQ(screen->RefreshTimer()->interval(), 45000);
    seconds->clear();
    QTest::keyClick(seconds, Qt::Key_Backspace);
    EXPECT_EQ(screen->RefreshTimer()->interval(), 45000);
    screen->ToggleSetup();
    screen->ToggleListSetup();
    auto* size = screen->ListPanel()->findChild<QLineEdit*>(u"edtMsgFont"_s);
    auto* sample = screen->ListPanel()->findChild<QLabel*>(u"lblMsgFont"_s);
    ASSERT_TRUE(size && sample);
    size->selectAll();
    QTest::keyClicks(size, u"21"_s);
    EXPECT_EQ(sample->font().pixelSize(), 21);
}

// The tea-list timer ticks each second and reads the lists again every "茶水信息表自动刷新时间"
// ticks; not while the connection is being re-established, and a text that is no number
// counts as 10.
TEST_F(TeaScreenTest, TheTeaListsReloadEveryReflashTicks)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->TeaListTimer()->isActive());
    EXPECT_EQ(screen->TeaListTimer()->interval(), 1000);
    TTeaStateMonitorSettings s = screen->Settings();
    s.reflash = u"3"_s;
    screen->SetSettings(s);
    const int before = screen->LoadsStarted();
    windowServices().isReconnecting = [] { return true; };
    for (int i = 0; i < 4; ++i)
        screen->TeaListTimerTimer();
    EXPECT_EQ(screen->LoadsStarted(), before);
    windowServices().isReconnecting = [] { return false; };
    screen->TeaListTimerTimer();
    EXPECT_EQ(screen->LoadsStarted(), before + 1);
    ASSERT_TRUE(waitLoaded(*screen));
    screen->TeaListTimerTimer();
    screen->TeaListTimerTimer();
    EXPECT_EQ(screen->LoadsStarted(), before + 1);
    screen->TeaListTimerTimer();
    EXPECT_EQ(screen->LoadsStarted(), before + 2);
    ASSERT_TRUE(waitLoaded(*screen));
    EXPECT_EQ(screen->TeaWait().size(), 2);
    s.reflash = u"x"_s;
    EXPECT_EQ(s.reflashTicks(), 10);
}

TEST_F(TeaScreenTest, Screenshot)
{
    TTeaStateForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->resize(1366, 768);
    QCoreApplication::processEvents();
    EXPECT_GT(screen->RoomGrid()->count(), 0);
    saveScreenshot(*screen, u"TeaStateForMonitorForm"_s);
    screen->ToggleSetup();
    QCoreApplication::processEvents();
    saveScreenshot(*screen, u"TeaStateForMonitorForm-Setup"_s);
    screen->ToggleSetup();
    screen->ToggleListSetup();
    QCoreApplication::processEvents();
    saveScreenshot(*screen, u"TeaStateForMonitorForm-ListSetup"_s);
    screen->ToggleListSetup();
    // Narrowed room numbers and a warning background of its own, to compare with the first.
    TTeaStateMonitorSettings s = screen->Settings();
    s.sampleArea = QSize(123, 64);
    s.sampleWidths = {{u"lblCheckInRoomID"_s, 30}};
    s.listColors[u"shpNBack"_s] = QColor(0xFF, 0xE0, 0x40);
    screen->SetSettings(s);
    screen->LoadDataSource();
    ASSERT_TRUE(waitLoaded(*screen));
    saveScreenshot(*screen, u"TeaStateForMonitorForm-Widths"_s);
}

} // namespace tea_state_test
