#pragma once

#include "RoomStateBoardLogic.h"

#include "OleVariant.h"

#include <QString>
#include <QVariantMap>

class TTaskContext;

// The seven worker counts of the main refresh, as the server's texts.
using TClockCount = TBoardWorkerCounts;

// The message ids of the classic board's three tasks.
namespace RoomStateMsg {
enum : int
{
    // main refresh task, in the order sent
    Start = 998,
    HttpDestineCount = 72,
    CurDayNOSchedule = 50,
    RFIDLog = 302,
    OneDayDestine = 51,
    Receives = 56,
    WorkerQueue = 57,
    ClockCount = 71,
    QueueByDynamic = 58,
    StatisticsNotFinished = 59,
    AbnormalQueue = 70,
    ClockMsg = 84,
    ConsumeStateClone = 62,
    ConsumeState = 61,
    StopClock = 63,
    Counters = 65,
    PriorQueue = 64,
    Finish = 997,
    // room and hand-tag list task (Start and Finish as above)
    ListCounts = 1,
    RoomCall = 2,
    Rooms = 3,
    LockingHandBrand = 4,
    HandBrands = 5,
    // consume-list filter task
    FilterBegin = 0,
    FilterBill = 1,
    FilterMemo = 2,
    FilterText = 3,
};
}

// What the main refresh asks of the server, taken on the user-interface thread.
struct TRoomStateMainParams
{
    QString ShopId;
    QString MinisterCostHeadShipIdS;
    QString QueueDayFrom; // the queue's business day
    QString QueueDayTo;
    bool HasRight231 = false;
    bool IsUseRFIDDeiver = false;
    bool IsDestineCombineWorkerQueue = false;
    bool IsUseWorkerQueue = false;
    int WorkerQueueType = 0;
    bool IsUseStopClock = false;

    QVariantMap toMap() const;
};

// What the room and hand-tag list asks of the server.
struct TRoomListParams
{
    QString ShopId;
    bool IsRoomOrHandBrand = true; // read by the board's handler, not by the task
    QString FormatDefaultTeaTypeForSql;
    QString FormatDefaultGoodsForSql;
    bool HasRight231 = false;
    QString BusinessFrom; // the business day's bounds
    QString BusinessTo;
    QString TodayFrom; // today 00:00:00 and 23:59:59, for EntryStatisticType
    QString TodayTo;
    bool IsUseBathhouseMode = false;
    bool EntryStatisticType = false;

    QVariantMap toMap() const;
};

// What the consume-list filter works on: copies of the board's lines, never the board's
// datasets themselves.
struct TFilterConsumeParams
{
    OleVariant cdsVConsumeState;
    OleVariant cdsConsumeWorker;
    OleVariant cdsRFIDLog; // null when the RFID log is not loaded
    bool IsRoomOrHandBrand = true;
    bool HasSelected = false;
    QString SelectCaption;
    QString MinisterCostHeadShipIdS;
    bool OnlySelectRoom = false;
    bool IsOnlyShowWait = false;
    bool IsOnlyShowOverTime = false;
    bool FilterMinister = false;
    QString ShopId;
    QString HandBrandRoomID;
    // The selected hand tag's id, looked up on the user-interface thread (the shared hand-tag
    // list is not the task's to read).
    QString HandBrandID;
    // now - OverTimeByBeginClock minutes, as the filter compares it.
    QString OverTimeLimit;

    QVariantMap toMap() const;
};

struct TFilterConsumeTexts
{
    QString Bill;   // message 1
    QString Memo;   // message 2
    QString Filter; // message 3
};

// The bodies of the classic board's background tasks. Each makes its own proxies, touches
// no window and hands every result over as a task message.
class TRoomStateAsync
{
public:
    TRoomStateAsync() = delete;

    static QString MainTaskName();
    static QString RoomListTaskName();
    static QString FilterTaskName();

    // The main refresh: START, the steps, and the end message even when a step fails (the
    // failure then ends the task and is logged by the runner). Only the no-shift query is
    // allowed to fail on its own.
    static void RunRefeshData(TTaskContext& aTask, const TRoomStateMainParams& aParams);
    // The room and hand-tag list; the end message always.
    static void GetRoomStateData(TTaskContext& aTask, const TRoomListParams& aParams);
    // The consume-list filter: the begin message, then the bill text, the memo line and the
    // filter.
    static void FilterConsume(TTaskContext& aTask, const TFilterConsumeParams& aParams);

    // The three texts of the filter task, from its parameters alone.
    static TFilterConsumeTexts FilterConsumeTexts(const TFilterConsumeParams& aParams);
    // The day's clock totals line (right 231), numbers in plain decimal.
    static QString ClockTotalsText(int aCheckedOut, int aOpen, int aAllOpen);
    // Lines still waiting for a technician, and lines not started in time; aLimit is the
    // date-time text the lines' entry time is compared with.
    static QString WaitFilter();
    static QString OverTimeFilter(const QString& aLimit);
    // The date-time text the dataset filters compare with.
    static QString FilterDateTimeText(const QDateTime& aTime);
};

// The few calls the classic board makes on its user-interface thread: short answers a
// command waits for.
class TRoomStateCalls
{
public:
    TRoomStateCalls() = delete;
    // Tells the other stations to refresh the shop's rooms.
    static void NotifyGenerateRoom(const QString& aShopID);
    static bool GetIsAutoDDispatch(const QString& aShopID);
    static bool SetRoomStatePlus(const QString& aShopID, const QString& aRoomID,
                                 const QString& aState);
    // Whether the hand tag has an open bill; oLastCheckout the time of its last checkout
    // within aHours, empty when none.
    static bool HandBrandHasOpenBill(const QString& aShopID, const QString& aHandBrandID,
                                     int aHours, QString& oLastCheckout);
};
