#pragma once

#include "OleVariant.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class TClientDataSet;
class TTaskContext;

// What the room-state screen decides, apart from its window: the settings of one screen,
// the load it runs in the background, the datasets the load fills, the worker and room
// boards derived from them, the order in which rooms become free, the notice bar's text
// and the announcement list. Nothing here touches a widget.

// ---------------------------------------------------------------------------------------
// Settings

// The look of a sample label in the settings panel; the tile texts of its state take it.
struct TSampleFont
{
    QString family = QStringLiteral("宋体");
    int pixels = 12;
    bool bold = false;
    QColor color = QColor(Qt::black);
    bool operator==(const TSampleFont&) const = default;
};

// A sample font as the settings files keep it, "pixels|bold|#colour|family" (the family last,
// so that it may hold anything); none for a text that does not read or a size outside 6-200.
QString SampleFontText(const TSampleFont& aFont);
std::optional<TSampleFont> SampleFontFromText(const QString& aText);

// The display settings of one screen, stored in "BackgroundGridini\" + title + ".Ini".
struct TRoomStateMonitorSettings
{
    // Room options.
    QString oneRowAmount = QStringLiteral("3"); // "每行显示员工数"
    QStringList floors;                         // "显示楼层": floor ids
    bool roomCall = true;                       // "房间呼叫颜色替换"
    enum class RoomOrder
    {
        ByRoom,
        BySeats,
        ByFloor
    };
    RoomOrder roomOrder = RoomOrder::ByRoom; // "按房间号" / "按座位数" / "按楼层"
    bool showRoomEndTime = false;            // "显示房间结束时间"
    bool vacancy = false;                    // "显示将要空闲房间顺序"
    bool showAmerce = false;                 // "显示罚钟数量"
    bool showWithHeadShip = false;           // "根据职务分开显示"
    bool filterSmallGoods = false;           // "过滤小项目数量"
    QStringList headships;                   // "跟排钟职务过滤显示"
    bool showRoomType = false;               // "显示房间类型"
    bool noAddClockHint = false;             // "不显示加钟提醒"
    bool onlyRoomCall = false;               // "只显示房间呼叫"
    bool showPrepay = false;                 // "显示预付状态"
    bool statePlusWithOthers = false;        // "附加状态同时显示其他信息"
    // Technician options.
    bool hideRest = false;                      // "不显示休息员工"
    bool maleMark = false;                      // "男技师标识"
    bool showTurns = false;                     // "显示轮数"
    bool hideRooms = false;                     // "隐藏房间"
    bool hideWorkers = false;                   // "隐藏员工"
    bool showHurry = false;                     // "显示" … "个催钟技师"
    QString hurryAmount = QStringLiteral("10"); // edtShowCuiWorkerAmount
    bool showLegend = false;                    // "显示工具条"
    bool autoRefresh = true;                    // "自动刷新"
    QString seconds = QStringLiteral("30");     // edtSecond
    enum class WorkerOrder
    {
        Number,
        Current,
        Original
    }; // "工号" / "当前顺序" / "原始顺序"
    WorkerOrder workerOrder = WorkerOrder::Number;
    bool bySex = false;        // "按性别"
    bool showStartTime = true; // "显示起钟时间"
    bool showEndTime = true;   // "显示下钟时间"
    bool showSchedule = true;  // "显示班次"
    QStringList workerRooms;   // "显示技师房"
    // The filter strip ("过滤功能"): the ticked states and "全部". They start a load and
    // filter nothing yet, but a screen keeps them as they were left.
    QStringList filterStates;
    bool filterAll = false;
    // Notices.
    bool showAffiche = false;                                        // "显示公告"
    bool workerRoom = true;                                          // "技师房" / "接待厅"
    QString workerRoomText = QStringLiteral("恭祝技师%s生日快乐。"); // edtWorkerRoom
    QString workerMark = QStringLiteral("◆[工号]☆[姓名]◆");          // edtWokerMark
    QString mark = QStringLiteral("●");                              // edtMark
    QString receiveText = QStringLiteral("恭祝贵宾%s生日快乐。");    // edtReceive
    bool depurate = false;                                           // "清扫信息"
    bool depurateByWorker = true;                                    // "包括职员"
    QString depurateByWorkerText = QStringLiteral("请技师%s到房间%s清扫。"); // edtDepurateByWorker
    QString depurateText = QStringLiteral("%s房间需要清扫。");               // edtDepurate
    QString speakSingle = QStringLiteral("10");                              // "单个时间"
    QString speakSum = QStringLiteral("30");                                 // "总时间"
    bool notStartWorker = false;                                             // "是否显示"
    QString notStartWorkerText = QStringLiteral("请技师[%s]速去上钟。");     // edtNotStartWorker

    // Colours of the samples (the tile colours of the words) and the tile sizes.
    QHash<QString, QColor> colors;
    QSize roomTile{120, 96};
    QSize workerTile{128, 80};
    int announceFontPixels = 47;
    QString announceFontFamily = QStringLiteral("宋体"); // "字体设置" of the announcements
    bool announceFontBold = false;
    // The fonts of the sample labels (`lblFreeRoomID`, `lblCuiAwoke`, …), stored as
    // label + ".Font".
    QHash<QString, TSampleFont> fonts;

    static TRoomStateMonitorSettings defaults();
    QColor color(const QString& aSample) const;
    // The font of a sample label; a label without one draws in 12 pixels, black.
    TSampleFont font(const QString& aLabel) const;

    // The stored settings of aFile; a missing file gives the defaults, a value that does not
    // read is left at its default with one log line.
    static TRoomStateMonitorSettings load(const QString& aFile);
    // Raises EIniFileException when the file cannot be written.
    void save(const QString& aFile) const;
};

// The settings file of a screen: "BackgroundGridini\" + aTitle + ".Ini" under aFolder (which
// ends in "/"), copied from "GridIni\" + aTitle + ".ini" when it is missing.
QString RoomStateMonitorSettingsFile(const QString& aFolder, const QString& aTitle);

// The refresh seconds when the screen is shown: 30 for a text that is no number, 15 for a
// number below 5 or above 1,800.
int RoomStateRefreshSecondsOnShow(const QString& aText);

// ---------------------------------------------------------------------------------------
// The background load

struct TRoomStateLoadParams
{
    QString startDate;
    QString endDate;
    QString shopId;
    bool isShowWithHeadShip = false;
    bool isFilterSmallGoods = false;
    // Fixed at the screen's creation, handed to the task so that it reads nothing of the
    // window.
    bool isUseWorkerQueue = true;
    bool isDestineCombineWorkerQueue = false;
    bool isUseTeaBill = false;
    QString ministerHeadShipID;

    QVariantMap toParams() const;
    static TRoomStateLoadParams fromParams(const std::function<QVariant(const QString&)>& aParam);
};

// The message ids of the load.
namespace MonitorLoadMsg {
constexpr int NotCheckoutData = 200;
constexpr int NotCheckoutRoomList = 201;
constexpr int Depurate = 202;
constexpr int RoomCall = 203;
constexpr int OneDayDestine = 204;
constexpr int Worker = 207; // a map: "Data", "FreeCount", "WorkCount", "DestineCount"
constexpr int TeaBill = 208;
constexpr int VConsumeState = 209;
constexpr int RoomData = 210;
constexpr int RoomLastModifyTime = 211;
constexpr int Error = 999;
constexpr int Start = 998;
constexpr int Finish = 997;
} // namespace MonitorLoadMsg

// The body of the task "LoadDataSource": every server read of one load, each result posted
// as one message. A failed read ends the reads with 999; 997 always comes last.
void RunRoomStateLoad(TTaskContext& aContext);
// The same body over any poster (the benchmark and the tests feed the window with it).
void RunRoomStateLoadWith(const TRoomStateLoadParams& aParams,
                          const std::function<void(int, const QVariant&)>& aPost);

// ---------------------------------------------------------------------------------------
// Workers

struct TMonitorWorker
{
    QString workerId; // archive number
    QString workerName;
    QString headshipId;
    QString headshipName;
    QString sex;
    int state = 0;
    int currentIndex = 0;
    int originalIndex = 0;
    int remainSecond = 0;
    int isTheWatch = 0;
    QString scheduleId;
    QString workerRoomId;
    int namedAmount = 0;
    int noNamedAmount = 0;
    int addClockAndNamedAmount = 0;
    int amerceAmount = 0;
    QString showWorkerId;
    QString queueHeadshipId;
    QString headshipFlag;
    // Kept on the station from the open consumption lines.
    QString awoke;    // minutes, as text; empty for none
    QString roomId;   // the room label
    QString isWorker; // "1" working, "2" dispatched and not started, "0" gone out
    QDateTime startDateTime;
    QDateTime endDateTime;
    QDateTime curEndDateTime;
    QString waitRoomId;
    QString destineTime; // "HH:mm"
};

// One open consumption line, as the screen reads it.
struct TMonitorConsumeLine
{
    QString roomId;
    QString handBrandId;
    QString workerId;
    int startTimes = 0; // clock minutes of the item
    double amount = 0;
    int delay = 0;
    bool isNamed = false;
    QDateTime enterDateTime;
    QDateTime startDateTime;
    QDateTime endDateTime;
    QDateTime outDateTime;
    QDateTime workerEnterDateTime;
    QString goodsId;
};

// What the consumption lines need to know of the rest of the station.
struct TConsumeLookups
{
    // The clock length of an item started at a time (the goods' period rule).
    std::function<int(const QString& aGoodsId, const QDateTime& aStart, int aDefault)> clockLength;
    std::function<QString(const QString& aRoomId)> roomShowId;
    std::function<QString(const QString& aHandBrandId)> handBrandShowId;
};

QList<TMonitorWorker> ReadMonitorWorkers(const TClientDataSet& aWorkers);
QList<TMonitorConsumeLine> ReadMonitorConsumeLines(const TClientDataSet& aLines);

// The minutes of a line, kept with four decimals.
double ConsumeLineMinutes(const TMonitorConsumeLine& aLine, int aClockLength,
                          const QDateTime& aNow);
// Moves the technicians' values by one line; repeating it changes nothing.
void ApplyConsumeLine(const TMonitorConsumeLine& aLine, QList<TMonitorWorker>& ioWorkers,
                      const TConsumeLookups& aLookups, const QDateTime& aNow);

// The word of a technician for the texts of the tile, and the one for its colour.
QString WorkerTextWord(const TMonitorWorker& aWorker, int aConsumeAwokeTime);
QString WorkerColourWord(const TMonitorWorker& aWorker, int aConsumeAwokeTime,
                         bool aIsDestineCombine);

// The index of the worker order the settings choose ("Aptotic", "DynamicSex", …).
QString WorkerIndexName(TRoomStateMonitorSettings::WorkerOrder aOrder, bool aBySex);
// Sorts by one of the indexes "Aptotic", "Dynamic", "AptoticOld", "Remainsecond",
// "AptoticSex", "DynamicSex", "AptoticOldSex"; equal keys keep their order.
void SortWorkers(QList<TMonitorWorker>& ioWorkers, const QString& aIndexName);
// The worker filter: chosen technicians' rooms, "不显示休息员工" and the chosen headships.
bool WorkerPassesFilter(const TMonitorWorker& aWorker, const TRoomStateMonitorSettings& aSettings);

// The turns text of a tile ("⑿+2(1) 男").
QString WorkerTurnsText(const TMonitorWorker& aWorker, const TRoomStateMonitorSettings& aSettings,
                        int aNamedClockWithAddClockUseType);
// n as "①" … "⒇", the plain number from 21, nothing for 0 or less.
QString CircledNumber(int n);
// The room label with the room waited for after "→".
QString WorkerRoomText(const TMonitorWorker& aWorker);
// The last aLength characters of an id when aLength is above 0 and the id is longer.
QString ShortWorkerId(const QString& aId, int aLength);

// One cell of the worker board: a headship header or a technician.
struct TWorkerCell
{
    bool header = false;
    QString text;    // the header's name or the technician's shown number
    int worker = -1; // index into the board's technicians
};
struct TWorkerBoard
{
    QList<TMonitorWorker> workers; // filtered, in order
    QList<TWorkerCell> cells;
    int hurrying = 0;
    int notStarted = 0;
    QString legendWork;  // "上钟:" + n
    QString legendHurry; // "催钟:" + n
    QString legendNotStarted;
};
struct THeadShipEntry
{
    QString id;
    QString name;
};
TWorkerBoard BuildWorkerBoard(const QList<TMonitorWorker>& aWorkers,
                              const TRoomStateMonitorSettings& aSettings,
                              const QList<THeadShipEntry>& aHeadShips, const QString& aWorkCount,
                              int aConsumeAwokeTime);

// The hurry strip: the technicians on a clock with the fewest minutes left, at most N of
// each sex.
struct THurryEntry
{
    QString workerId;
    QString sex;
    int leavingMinutes = 0;
};
struct THurryStrip
{
    QList<THurryEntry> female;
    QList<THurryEntry> male;
    int columns = 10;
};
// N from the text: "10" for a text that is no number.
int HurryAmount(const QString& aText);
THurryStrip BuildHurryStrip(const QList<TMonitorWorker>& aWorkers, const QString& aAmount);
// "N个催钟技师" strip caption.
QString HurryStripCaption(int aAmount);

// ---------------------------------------------------------------------------------------
// Rooms

struct TMonitorRoom
{
    QString roomId;
    QString showId;
    QString state;
    QString statePlus;
    int prepayState = 0;
    QString ministerShowId;
    int isPriorCheckout = 0;
    int checkIn = 0;
    int overAmount = 0;
    int noDoAmount = 0;
    int isTake = 0;
    QString takeWorkers;
    QString destineInfo;
    int isRemindStop = 0;
    QString roomAwokeTime;
    QString noDoTime;
    QString workerStr;
    QString teaBillStr;
    QDateTime endDateTime;
    QString roomTypeName;
    QString workerVancacyStr;
    QString amount;
    int roomAmount = 0;
    QString floorId;
    QString rawState; // F_STATE
};
QList<TMonitorRoom> ReadMonitorRooms(const TClientDataSet& aRooms);

// The word of a room for its colour and for its texts.
QString RoomColourWord(const TMonitorRoom& aRoom);
QString RoomTextWord(const TMonitorRoom& aRoom);
// The sample a word's colour comes from ("shpFree", "shpCheckIn", …).
QString RoomWordSample(const QString& aWord);
QString WorkerWordSample(const QString& aWord);

// The groups of sample labels over which "同步设置字体大小" and "同步设置字体颜色" run (one
// text of the tiles in each state).
const QList<QStringList>& SampleFontGroups();
// The labels of one text each, outside the groups: the headship's man and the tea and
// service text of a room, a technician's shift and the end of his clock.
const QStringList& SampleFontSingles();
// The legend bar's captions that keep a font of their own: rooms hurrying, technicians on
// clocks, waiting, hurrying and not started. Their colour stays that of the number sample
// beside them.
const QStringList& LegendCaptionLabels();
// The group holding aLabel; empty for a label outside the groups.
QStringList SampleFontGroup(const QString& aLabel);
// Copies aLabel's font name and size (SyncSampleFontSize) or its colour (SyncSampleFontColor)
// to every label of its group; a label outside the groups changes nothing (false).
bool SyncSampleFontSize(TRoomStateMonitorSettings& ioSettings, const QString& aLabel);
bool SyncSampleFontColor(TRoomStateMonitorSettings& ioSettings, const QString& aLabel);

// The sample label whose font a text of a tile takes, by the tile's colour word.
enum class TRoomTileText
{
    ShowId,
    Minutes,
    Amount,
    Workers
};
QString RoomTileLabel(const QString& aColourWord, TRoomTileText aText);
// The label of a state's sample ("lbl" + aState + "RoomID", …); the technicians' text has a
// sample only in aWorkerStates and takes aWorkersElse in the others. Shared by the screens,
// whose samples differ only there.
QString StateSampleLabel(const QString& aState, TRoomTileText aText,
                         const QStringList& aWorkerStates, const QString& aWorkersElse);
enum class TWorkerTileText
{
    Number,
    StartTime,
    Minutes,
    Turns,
    Room,
    Destine,
    HeadShip
};
QString WorkerTileLabel(const QString& aColourWord, TWorkerTileText aText);

void SortRooms(QList<TMonitorRoom>& ioRooms, TRoomStateMonitorSettings::RoomOrder aOrder);

struct TRoomBoard
{
    QList<TMonitorRoom> rooms; // placed, in order
    int freeRooms = 0;         // over all rooms, whatever the floor choice
    int hurrying = 0;
    QString legendUsed;
    QString legendFree;
    QString legendHurry;
};
TRoomBoard BuildRoomBoard(const QList<TMonitorRoom>& aRooms,
                          const TRoomStateMonitorSettings& aSettings, int aConsumeAwokeTime);

struct TMonitorRoomCall
{
    QDateTime at;
    QString showId;
    int type = 0;
    QString msg;
};
QList<TMonitorRoomCall> ReadMonitorRoomCalls(const TClientDataSet& aCalls);
// The call text of a tile: "技师加钟" for an add-clock call when those hints are off,
// otherwise the message and the whole minutes since the call.
QString RoomCallText(const TMonitorRoomCall& aCall, bool aNoAddClockHint, const QDateTime& aNow);
// Whether the room takes the calling colour.
bool RoomTakesCallColour(const TMonitorRoom& aRoom, const TMonitorRoomCall* aCall,
                         bool aNoAddClockHint);
// Whether the calling colour alternates at all.
bool RoomCallBlinks(bool aRoomCallOption, int aCalls, int aTeaBills);

// The technicians of a tile, k to a line ("3" unless the text is a whole number from 1);
// an item with "@" has not started.
struct TTileWorkerItem
{
    QString text;
    bool notStarted = false;
};
int OneRowAmount(const QString& aText);
QList<TTileWorkerItem> RoomTileWorkers(const QString& aWorkerStr, int aWorkerIDDefaultLength);

// The order in which rooms become free.
struct TVacancyEntry
{
    QString showId;
    int minute = 0; // -9 all clocks done, -8 a clock past its end
    QDateTime computedAt;
};
struct TVacancyLine
{
    QString showId;
    QDateTime startDateTime;
    QDateTime endDateTime;
    double amount = 0;
    int startTimes = 0;
};
QList<TVacancyEntry> VacancyOrder(const QStringList& aRoomsWithBills,
                                  const QList<TVacancyLine>& aLines, const QDateTime& aNow);
// The strip's lower text of an entry at aNow.
QString VacancyText(const TVacancyEntry& aEntry, const QDateTime& aNow);

// ---------------------------------------------------------------------------------------
// Notices and announcements

// aTemplate with its "%s" replaced, one by one, by aValues; nothing else of it is read as
// a format, so a stray "%" or "%d" stays as typed.
QString FillPlaceholders(const QString& aTemplate, const QStringList& aValues);
// One technician as "◆[工号]☆[姓名]◆" writes it: the first "[工号]" and the first "[姓名]".
QString FillWorkerMark(const QString& aTemplate, const QString& aId, const QString& aName);

struct TNoticeInput
{
    QString noticesMain;   // "店内通知"
    QString noticesDeputy; // "客户广告"
    QString workerBirthDay;
    QString clientBirthDay;
    QStringList cleaning;      // one text per cleaning row, already filled
    QStringList notStartedIds; // technicians who have not started
};
QString ComposeNoticeText(const TNoticeInput& aInput, const TRoomStateMonitorSettings& aSettings);
QString CleaningText(const TRoomStateMonitorSettings& aSettings, const QString& aWorkers,
                     const QString& aRoomShowId);

// The voice announcements just made, newest first, guarded by the screen's slot lock.
class TAnnouncementList
{
public:
    enum class Step
    {
        Nothing,
        Show,
        Hide
    };
    // aLock is the slot's lock; null before the screen was first shown.
    void append(const QDateTime& aAt, const QString& aText, QMutex* aLock);
    // One pass of the second timer.
    Step tick(const QDateTime& aNow, int aSingleSeconds, int aSumSeconds, bool aPanelVisible,
              QMutex* aLock);
    QStringList texts(QMutex* aLock) const;
    int count(QMutex* aLock) const;

private:
    QList<std::pair<QDateTime, QString>> m_rows; // newest first
};
// Seconds from a settings text: aDefault when it is no whole number above 0.
int SpeakSeconds(const QString& aText, int aDefault);

// The choice lists of the settings: floors of the shop (only when the floor table has two
// rows or more), technicians' rooms (two or more) and the queue headships.
struct TChoiceItem
{
    QString value;
    QString text;
};
QList<TChoiceItem> FloorChoices(const TClientDataSet* aFloors, const QString& aShopId);
QList<TChoiceItem> WorkerRoomChoices(const TClientDataSet* aWorkerRooms);
QList<TChoiceItem> HeadShipChoices(const QList<THeadShipEntry>& aHeadShips);

// ---------------------------------------------------------------------------------------
// Reads of the screen outside its load (each logs its failure and answers nothing)

// The queue headships, in their order ("THeadShipRuleClient.GetByQueue(true, false)").
QList<THeadShipEntry> LoadQueueHeadShips();
// The notices of the hour: shop notices, advertisements and the birthdays of the audience
// the screen stands for.
void FetchNotices(const QString& aShopId, const QDateTime& aNow,
                  const TRoomStateMonitorSettings& aSettings, TNoticeInput& ioNotices);
// The worker ids of the technicians who were sent and have not started.
QStringList FetchNotStartedWorkers(const QString& aShopId, const QString& aMinisterHeadShipID);
// The station's look-ups for the open lines: the goods' clock rule, the shared room and
// hand-tag tables.
TConsumeLookups StationConsumeLookups(const QHash<QString, QString>& aRoomShowIds);

// ---------------------------------------------------------------------------------------
// The datasets of one screen and what the load's messages do to them

class TRoomStateMonitorData
{
public:
    TRoomStateMonitorData();
    ~TRoomStateMonitorData();

    // What the window redraws after a message.
    enum Effect : unsigned
    {
        EffectNone = 0,
        EffectWorkers = 1,
        EffectVacancy = 2,
        EffectFinished = 4,
    };
    // One message of the load, on the user-interface thread. Raises on a broken packet.
    unsigned Handle(int aId, const QVariant& aValue, const TRoomStateMonitorSettings& aSettings);

    TClientDataSet& NotCheckoutData() const { return *m_notCheckout; }
    TClientDataSet& RoomList() const { return *m_roomList; }
    TClientDataSet& Depurate() const { return *m_depurate; }
    TClientDataSet& RoomCalls() const { return *m_roomCall; }
    TClientDataSet& OneDayDestine() const { return *m_destine; }
    TClientDataSet& Worker() const { return *m_worker; }
    TClientDataSet& TeaBill() const { return *m_teaBill; }
    TClientDataSet& VConsumeState() const { return *m_consume; }
    // The screen's own copy of the shop's room data (message 210), shared with the station's
    // room dataset where there is one.
    TClientDataSet& Rooms() const { return *m_rooms; }

    QString FreeCount;
    QString WorkCount;
    QString DestineCount;
    bool RoomCallsLoaded = false;
    bool DepurateLoaded = false;

    // The technicians of the last load with the states of the open lines applied.
    QList<TMonitorWorker> Workers(const TConsumeLookups& aLookups, const QDateTime& aNow,
                                  bool aIsDestineCombine) const;
    QList<TMonitorRoomCall> Calls() const;
    QList<TVacancyEntry> Vacancy(const QDateTime& aNow) const;

private:
    std::unique_ptr<TClientDataSet> m_notCheckout, m_roomList, m_depurate, m_roomCall, m_destine,
        m_worker, m_teaBill, m_consume, m_rooms;
};
