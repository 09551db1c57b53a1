#pragma once

#include "OleVariant.h"
#include "RoomStateMonitorLogic.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TClientDataSet;
class TTaskContext;

// What the tea and service screen decides, apart from its window: its two settings stores,
// the filters on the shared room data, the load of the room calls, tea bills and the two tea
// lists, the lines as the lists show them and the texts and colours of a room tile. Nothing
// here touches a widget.

// ---------------------------------------------------------------------------------------
// Settings

// The screen's own settings, "BackgroundGridini\" + caption + ".Ini" (section "TeaStateMonitor"),
// and the tea lists' settings shared by every tea screen, "BackgroundGridIni\TeaListMonitor.ini"
// (section "TeaListMonitor").
struct TTeaStateMonitorSettings
{
    // ---- the screen store
    QStringList floors;     // "楼层过滤": floor ids
    QStringList areas;      // "区域过滤": area names
    QStringList goodsTypes; // "小类过滤": goods sub-type ids
    bool byRoomId = true;   // "按房间号" / "按座位数"
    bool roomCall = true;   // "房间呼叫颜色替换"
    bool noAddClockHint = false;
    bool onlyRoomCall = false; // chkWarming "只显示房间呼叫"
    bool showWorker = false;   // "显示技师"
    QString oneRowAmount = QStringLiteral("3");
    bool showPrepay = false; // "显示预付状态"
    bool checkIn = false;    // cbCheckIn … cbTake: the states' own samples
    bool checkOut = false;
    bool doState = false;
    bool finish = false;
    bool take = false;
    QString warningMinute = QStringLiteral("10"); // edtWarningMinute
    QString reflash = QStringLiteral("10");       // edtReflash
    bool autoRefresh = true;                      // chkRefresh
    QString seconds = QStringLiteral("30");       // edtSecond
    QHash<QString, QColor> colors;                // the tile samples' colours by sample name
    QSize tile{123, 64};                          // the free sample, the tile size
    int listWidth = 517;                          // the lists panel
    // ---- the list store
    bool cross = true;   // "颜色交替"
    bool fontAll = true; // "字体同步设置"
    QString msgFont = QStringLiteral("13");
    int timeType = 0;       // 0 "MM-DD hh:nn", 1 "hh:nn"
    int notArrivalSort = 0; // 0 by order time ascending, 1 descending
    int arrivalSort = 1;    // 0 by delivery time ascending, 1 descending
    QHash<QString, QColor>
        listColors; // shpTTeaBack, shpOTTeaBack, shpDTeaBack, shpODTeaBack, shpNBack
    // The list samples' fonts: lblNTeaFont (the warning), lblTTeaFont, lblOTTeaFont (pending,
    // normal and alternate rows), lblDTeaFont, lblODTeaFont (delivered).
    QHash<QString, TSampleFont> listFonts;
    // ---- in both stores: the lists' column widths (empty: the built-in ones)
    QList<int> waitColumns;
    QList<int> finishColumns;
    // ---- the screen store again: the tile samples' fonts (TeaTileFontLabels) and the
    // heights of the two list panels (0: the pending list takes three fifths)
    QHash<QString, TSampleFont> tileFonts;
    int waitHeight = 0;
    int finishHeight = 0;
    // ---- the screen store: the widths of the "占用" sample's texts (label + ".Width", only
    // those the user dragged) and the size of that sample's rows they were measured in
    // ("pnlCheckIn.Width", ".Height"); TeaTileBoxes scales them onto the tiles.
    QHash<QString, int> sampleWidths;
    QSize sampleArea;

    static TTeaStateMonitorSettings defaults();
    QColor color(const QString& aSample) const;
    TSampleFont tileFont(const QString& aLabel) const;
    TSampleFont listFont(const QString& aLabel) const;
    // "默认" of the list panel.
    void resetListDefaults();

    // Missing files give the defaults; a value that does not read keeps its default.
    void loadScreen(const QString& aFile);
    void loadList(const QString& aFile);
    // Raise EIniFileException when the file cannot be written.
    void saveScreen(const QString& aFile) const;
    void saveList(const QString& aFile) const;
    // Only the column widths, into the screen store (aList false) or the list store: both
    // keep them, and a save of one brings the other up to date so that neither restores
    // stale widths over the newer ones.
    void saveColumns(const QString& aFile, bool aList) const;

    // The switches and texts by the names of their controls ("cbRoomCall", "edtSecond", …),
    // for the store and the settings panel alike.
    struct Flag
    {
        const char16_t* key;
        bool TTeaStateMonitorSettings::*member;
    };
    struct Text
    {
        const char16_t* key;
        QString TTeaStateMonitorSettings::*member;
    };
    static QList<Flag> Flags();
    static QList<Text> Texts();

    // The refresh seconds and the warning minutes as numbers (defaults for texts that are none).
    int refreshSeconds() const;
    int warningMinutes() const;
    // The tea-list timer's ticks (seconds) between two loads of the lists: 10 for a text that
    // is no number above 0.
    int reflashTicks() const;
};

// The sample labels of the tiles: the four texts of each state ("lblFreeRoomID", …) and
// "lblTeaAndService", "lblMinister".
const QStringList& TeaTileFontLabels();
// The list samples: "lblNTeaFont", "lblTTeaFont", "lblOTTeaFont", "lblDTeaFont", "lblODTeaFont".
const QStringList& TeaListFontLabels();
// The "占用" sample's texts whose widths shape every tile: the room number, guest count,
// workers, minutes, tea and service text and receptionist.
const QStringList& TeaSampleWidthLabels();
// "字体同步设置" after a font was chosen for aLabel: a room-number sample hands its size to
// the six room numbers (SyncRoomIdFonts); a list sample its font to the pending and delivered
// samples and its size to the warning one, the warning sample its size to all five
// (SyncTeaListFonts). False where aLabel is none of them.
bool SyncRoomIdFonts(TTeaStateMonitorSettings& ioSettings, const QString& aLabel);
bool SyncTeaListFonts(TTeaStateMonitorSettings& ioSettings, const QString& aLabel);

// "BackgroundGridIni\TeaListMonitor.ini" under aFolder (which ends in "/").
QString TeaListSettingsFile(const QString& aFolder);

// The filter of the cloned room data for the ticked floors and areas, every value quoted
// with its inner quotes doubled; "1=1" when nothing is ticked.
QString TeaRoomFilter(const QStringList& aFloors, const QStringList& aAreas);
// The ticked ids for the server's lists: "'a','b'", empty when none.
QString TeaQuotedList(const QStringList& aIds);

// ---------------------------------------------------------------------------------------
// The background load

struct TTeaLoadParams
{
    QString shopId;
    QString chargeTeaTypes; // ChargeTeaPrintGoodsTypeIDs
    QString goodsFilter;    // TeaQuotedList of the ticked goods sub-types
    QString floorFilter;    // TeaQuotedList of the ticked floors
    bool roomCall = true;

    QVariantMap toParams() const;
    static TTeaLoadParams fromParams(const std::function<QVariant(const QString&)>& aParam);
};

namespace TeaLoadMsg {
constexpr int Data = 2; // a map: "RoomCall", "TeaBill", "TeaWait", "TeaFinish" (packets)
constexpr int Start = 998;
constexpr int Finish = 997;
} // namespace TeaLoadMsg

// The body of the task "RunRefreshData": the room calls (a failure leaves them empty), the
// open tea bills (a failure sends no data), the pending and delivered tea lines; every
// failure is logged here. 998 first, 997 last.
void RunTeaStateLoad(TTaskContext& aContext);
void RunTeaStateLoadWith(const TTeaLoadParams& aParams,
                         const std::function<void(int, const QVariant&)>& aPost);

// ---------------------------------------------------------------------------------------
// The lists

struct TTeaLine
{
    QString goodsId;
    QString goodsName;
    QString roomId;     // T_ROOM.F_ID, as delivered
    QString roomShowId; // what the list shows; empty when no room has that id
    int amount = 0;
    QString ministerId; // worker number, from the delivered archive number
    QString receiveId;
    QDateTime start;
    QDateTime end;
    int minutes = -1; // waited (pending) or taken (delivered); -1 without an order time
    // The two times as milliseconds, worked out once: ordering by date-times would convert
    // each of them to the local zone at every comparison.
    qint64 startKey = 0;
    qint64 endKey = 0;
};

// n + "分钟" below 61, else hours and minutes: "1小时15分钟".
QString TeaMinutesText(int aMinutes);
// A delivered line's duration: "无" without an order time.
QString TeaUsedTimeText(int aMinutes);
QString TeaTimeText(const QDateTime& aTime, int aTimeType);

// Where the delivered list of the business day begins: yesterday's start when the day
// crosses midnight and it is not yet past its end, else today's.
QDateTime TeaBusinessDayStart(const QString& aStart, const QString& aEnd, const QDateTime& aNow);

struct TTeaLookups
{
    // The shown number of a room id, empty for none.
    std::function<QString(const QString&)> roomShowId;
    // The worker number of an archive number, empty for none.
    std::function<QString(const QString&)> workerId;
};

// The pending list: lines of rooms that pass the filters (aRooms, by room id) and that the
// shop's room table knows, in the chosen order.
QList<TTeaLine> BuildTeaWait(const OleVariant& aLines, const QSet<QString>& aRooms,
                             const TTeaLookups& aLookups, int aSort, const QDateTime& aNow);
// The delivered list of the business day from aDayStart, rooms that pass the filters only.
QList<TTeaLine> BuildTeaFinish(const OleVariant& aLines, const QSet<QString>& aRooms,
                               const TTeaLookups& aLookups, const QDateTime& aDayStart, int aSort);

// The band of each line: counts up where the room text changes ("颜色交替").
QList<int> TeaBands(const QList<TTeaLine>& aLines);

// ---------------------------------------------------------------------------------------
// Room tiles

// One tile as it is drawn, worked out from the room, its call and the settings.
struct TTeaTile
{
    QString showId;
    QString colourWord; // the state word of the background and the room-number font
    QString textWord;   // the state word of the guest count, workers and minutes
    QString statePlus;  // alone on the tile when not empty
    bool flashes = false;
    bool callColourExempt = false; // an add-clock call with "不显示加钟提醒"
    QString centreText;            // "只显示房间呼叫": the call or tea text alone
    QString callText;
    QString teaText;
    QString guestCount;
    QList<TTileWorkerItem> workers;
    int workersPerLine = 3;
    QString vacancy;
    QString minutes;  // minutes to the reminder, or since the service ended
    QString waitText; // "(等n)"
    bool stopMark = false;
    QString minister;
    int prepay = 0; // 1 or 2 selects a picture
};

// The state word for the colour and the one for the texts.
QString TeaColourWord(const TMonitorRoom& aRoom);
QString TeaTextWord(const TMonitorRoom& aRoom);
// The sample of a state word, or "空闲"'s when its switch is off.
QString TeaStateSample(const QString& aWord, const TTeaStateMonitorSettings& aSettings);
// The sample label whose font a text of a tile takes, by the tile's state word.
QString TeaTileLabel(const QString& aWord, TRoomTileText aText,
                     const TTeaStateMonitorSettings& aSettings);

TTeaTile BuildTeaTile(const TMonitorRoom& aRoom, const TMonitorRoomCall* aCall, bool aCallsLoaded,
                      const TTeaStateMonitorSettings& aSettings, int aWorkerIDDefaultLength,
                      const QDateTime& aDataTime, const QDateTime& aNow);

// Where the texts of a tile go within aCell. Each box is as wide as its "占用" sample label,
// scaled from the sample's row width to the tile's (a text without a dragged width spans the
// tile), and stands at its text's anchor: the room number, workers and receptionist at the
// left, the guest count, minutes and tea text at the right. The boxes run the tile's height;
// the painter places each text in its box by its font.
struct TTeaTileBoxes
{
    QRect showId;
    QRect amount;
    QRect minutes; // also the "(等n)" below them
    QRect workers; // also the vacancy text
    QRect tea;     // the call and the tea and service text
    QRect minister;
};
TTeaTileBoxes TeaTileBoxes(const QRect& aCell, const TTeaStateMonitorSettings& aSettings);

// Columns of the tile grid: the monitor's width less the lists', by tile width; at least 1.
int TeaTileColumns(int aMonitorWidth, int aListWidth, int aTileWidth);
// Tiles per row of aRooms rooms over aColumns columns.
QList<int> TeaTileRows(int aRooms, int aColumns);

// Whether the flash colour switches at all.
bool TeaTilesBlink(bool aRoomCall, int aCalls, int aTeaBills);
