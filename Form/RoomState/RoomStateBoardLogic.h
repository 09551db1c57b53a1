#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TTaskContext;

// The room filter: each member empty (no restriction) or a ready-made fragment.
struct TRoomFilter
{
    QString States;       // " ('空闲','已结账')"
    QString RoomTypeIds;  // " ('01')"
    QString FloorAutoIds; // " ('3')"
    QString RoomAmounts;  // " ('4')"
    QString Remark;       // '%text%', one literal
};

struct TWorkerQueueFilter
{
    bool IsSingleHeadship = false;
    QString SelectedHeadShipName;
    bool IsSingleWorkerRoom = false;
    QString SelectedWorkerRoomName;
    int GridShowWorkerType = 0;
};

// The datasets of the board.
#define KIV_ROOMBOARD_MEMBER(name) TClientDataSet name{QStringLiteral(#name)};
#define KIV_ROOMBOARD_DATASETS(X)                                                                  \
    X(cdsRoom)                                                                                     \
    X(cdsRoomClone) X(cdsHandBrand) X(cdsVReceive) X(cdsVConsumeState) X(cdsVConsumeStateTmp)      \
        X(cdsVConsumeStateClone) X(cdsVConsumeStateStopClock) X(cdsVConsumeStateStopClockOnly)     \
            X(cdsVConsumeStateHint) X(cdsRoomMune) X(cdsWorkerState) X(cdsConsumeWorker) X(        \
                cdsVWorkerQueue) X(cdsVWorkerQueueTmp) X(cdsVWorkerQueueClone)                     \
                X(cdsWorkerQueueByDynamic) X(cdsWQSTATISTICSNOTFINISHED) X(cdsAbnormalWorkerQueue) \
                    X(cdsCurDayNOSchedule) X(cdsOneDayDestine) X(cdsDepurate) X(cdsVRoomCall)      \
                        X(cdsTeaBill) X(cdsLockingHandBrand) X(cdsNotCheckoutHandbrandDateTime)    \
                            X(cdsRFIDLog) X(cdsSelectWorker) X(cdsPriorQueueWorker) X(cdsHeadShip) \
                                X(cdsHeadShipTmp) X(cdsGoodsTime) X(cdsWorkerRoom) X(cdsFloor)     \
                                    X(cdsAmount) X(cdsWorkerDrawMsg) X(cdsCurDayNOScheduleClone)   \
                                        X(cdsWorker) X(cdsWorkerHint) X(cdsDispatchWorker)         \
                                            X(cdsPriorQueueWorkerClone) X(cdsWorkerQueueLog)       \
                                                X(cdsWorkerQueueStatistics) X(cdsAttendance)       \
                                                    X(cdsDestineTmp) X(cdsDetineHint)

// What one load asks of the server, taken on the user-interface thread when it starts: the
// task reads nothing else.
struct TBoardLoadParams
{
    QString ShopId;        // the shop the board shows
    QString ChooserShopId; // the shop chooser's text, as the clock counts take it
    QString StartDate;     // the queue's business day
    QString EndDate;
    QString BusinessStart; // the business-day bounds of the checkout and entry counts
    QString BusinessEnd;
    QString TodayStart; // today 00:00:00 and 23:59:59
    QString TodayEnd;
    bool IsRoomChecked = true;
    bool HasRight231 = false;
    QString FormatDefaultTeaTypeForSql;
    QString FormatDefaultGoodsForSql;
    QString MinisterCostHeadShipIds;
    bool IsUseRFIDDeiver = false;
    bool IsUseRoomStateViewReceiveTime = false;
    bool IsDestineCombineWorkerQueue = false;
    bool IsDepurate = false;
    int DepurateType = 0;
    bool IsUseBathhouseMode = false;
    bool EntryStatisticType = false;
    bool IsUseWorkerQueue = false;
    int WorkerQueueType = 0;
    bool IsUseTeaBill = false;
    bool IsUseStopClock = false;

    QVariantMap toMap() const;
    static TBoardLoadParams fromMap(const QVariantMap& aMap);
};

// The technician counts the load writes into the board.
struct TBoardWorkerCounts
{
    QString FreeCount, WorkCount, RestCount, LeaveCount, StopCount, DestineCount,
        ApproachingTheOffDutyTimeCount;
};
Q_DECLARE_METATYPE(TBoardWorkerCounts)

// The message ids of the load.
namespace BoardMsg {
enum : int
{
    Start = 998,
    CurDayNOSchedule = 50,
    RFIDLog = 302,
    LockingHandBrand = 300,
    NotCheckoutHandbrandDateTime = 301,
    OneDayDestine = 51,
    Depurate = 52,
    RoomCall = 53,
    Rooms = 54,
    HandBrands = 55,
    CheckoutCount = 48,
    Receives = 56,
    EntryCounts = 49,
    WorkerQueue = 57,
    QueueByDynamic = 58,
    StatisticsNotFinished = 59,
    AbnormalQueue = 70,
    ClockMsg = 84,
    TeaBill = 60,
    ConsumeStateClone = 62,
    ConsumeState = 61,
    StopClock = 63,
    CreatePriorQueue = 64,
    GuestCount = 65,
    WorkerCounts = 66, // our own: the seven counts, handed over before FINISH
    Finish = 997,
};
}

// The board's data and the rules it decides by: the datasets, the one load and the merge of
// its messages, the filters, the counters and the bill and technician lists. Runs on the
// user-interface thread, except LoadDataSourceTask.
class TRoomStateBoardLogic
{
public:
    TRoomStateBoardLogic();

    KIV_ROOMBOARD_DATASETS(KIV_ROOMBOARD_MEMBER)

    // ---- the load
    // The steps of the load, on a worker thread: each step in its own guard (a failed call
    // skips the rest of its step), START first and FINISH always last.
    static void LoadDataSourceTask(TTaskContext& aContext, const TBoardLoadParams& aParams);
    // Business-day window (date, a blank, time) of bounds S and E ("hh:mm:ss") at aNow.
    static void BusinessDayWindow(const QString& aStart, const QString& aEnd, const QDateTime& aNow,
                                  QString& oFrom, QString& oTo);

    // What the window does after merging a message.
    enum MergeEffect
    {
        NoEffect = 0,
        RefreshRooms = 1,
        RefreshHandBrands = 2,
        BuildHeadShipTabs = 4,
        DrawGrid = 8,
        PriorQueue = 16,
        Counters = 32,
        ConsumeLines = 64,
        Finished = 128,
        RepaintQueue = 256,
    };
    // Merges one message of the load. aRoomsShown: the board shows rooms; aIsRoomCall: the
    // setup shows room calls.
    int Merge(int aId, const QVariant& aValue, bool aRoomsShown, bool aIsRoomCall, bool aOwnShop);

    // The entries and guests on site of the bath house ("EnterSum" ... "StayWomen").
    void TakeEntryCounts(const QVariantMap& aCounts);
    int FCheckoutCount = 0;
    int oEnterSum = 0, oEnterMan = 0, oEnterWomen = 0, oStaySum = 0, oStayMan = 0, oStayWomen = 0;
    int FGuestCount = -1;
    QString FClockMsg;
    TBoardWorkerCounts WorkerCounts;
    QString MinisterCostHeadShipIds;
    // The calculation of freshly loaded consumption lines (remaining time, marks), run once
    // per load on the lines and on their full copy.
    std::function<void(TClientDataSet& aLines)> LineCalculation;

    // Copies the shared room data into the board's rooms (and their counting copy).
    void TakeRooms(const TClientDataSet& aJsonRoom);
    // The shared master-data copies the queue and the headship tabs read.
    void LoadQueueMasterData(const QString& aStationShopId);

    // ---- filters
    static QString QuotedStr(const QString& aText);

    // ---- set-up
    // A control of the board or its tile menu that rights switch on: on when the user holds
    // any of the rights.
    struct TControlRight
    {
        QString Control;
        QList<int> Rights;
    };
    static const QList<TControlRight>& ControlRights();
    // Whether the user (the rights check given) may use that control; true for a control
    // that no right governs.
    static bool ControlAllowed(const QString& aControl, const std::function<bool(int)>& aHasRight);
    // What a double click on a technician of the queue does: with exactly one running
    // line the change of technician opens for that line's headship; several lines, a
    // running stop clock or right 268 refuse with Message; no running line does nothing.
    struct TQueueDoubleClick
    {
        bool Open = false;
        QString HeadShipID;
        QString Message;
    };
    TQueueDoubleClick QueueDoubleClick(const QString& aArchivesID, const QString& aWorkerNumber,
                                       bool aHasRight268);
    // The online reservation service is configured: all five of its shop parameters set.
    static bool OnlineDestineConfigured(const QString& aTenantId, const QString& aTenantCode,
                                        const QString& aBaseUri, const QString& aGetCode,
                                        const QString& aAck);
    // " (" + the quoted values joined by "," + ")", or empty without values.
    static QString InList(const QStringList& aValues);
    static QString RoomFilterText(const TRoomFilter& aFilter);
    static QString HandBrandFilterText(const QStringList& aCheckedStates, bool aOnlyActivated);
    // The hand-tag index: in use first wins over group number first.
    static QString HandBrandIndexName(bool aIsTakeFirst, bool aIsGroupID);
    void ApplyRoomFilter(const TRoomFilter& aFilter);
    void ApplyHandBrandFilter(const QStringList& aCheckedStates, bool aOnlyActivated,
                              bool aIsTakeFirst, bool aIsGroupID);

    // ---- counters
    struct TCounterTexts
    {
        QString wait, overTime;
        QString roomFree, roomUse;
        QString handBrandFree, handBrandUse;
        QString amount; // empty keeps the label
        // "空闲(n)", "未点单(n)", "使用中(n)", "已完成(n)", "已结账(n)"
        QStringList stateCaptions;
    };
    TCounterTexts UpdateCounters(int aGuestCount, bool aHasRight231, bool aIsUseBathhouseMode,
                                 int aOverTimeByBeginClock, const QDateTime& aNow);

    // ---- bill list and clock texts
    void BuildRoomBillList(bool aOwnShop);
    void BuildWorkerClockInfo();
    // The clock text of the current line of cdsVConsumeState, "(" ... ")" or "[" ... "]".
    static QString ClockText(const TClientDataSet& aLines, bool aBrackets);
    static QString ShortWorkerText(const TClientDataSet& aLines);

    // How long the hand tag's bill has been open at aNow; "" when unknown.
    QString GetHandBrandUsedTime(const QString& aShowId, const QString& aShopId,
                                 const QDateTime& aNow) const;
    bool IsHandBrandLocked(const QString& aHandBrandId) const;
    // The pending room call of a tile ("技师加钟" for a type 3 call), "" for none.
    QString RoomCallText(const QString& aShowId) const;

private:
    void recreate(TClientDataSet& aDataSet, const QList<TFieldDef>& aFields);
};
