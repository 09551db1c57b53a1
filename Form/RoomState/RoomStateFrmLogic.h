#pragma once

#include "RoomStateAsync.h"
#include "RoomStateBoardLogic.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// One tile of the classic board's list: the caption its row gives it. The list keeps the
// objects while the row count stays the same.
struct TRoomStateTile
{
    QString Caption;
};

// The tiles of the classic board and the rule that keeps them.
class TRoomStateTiles
{
public:
    // Sets the captions in order: same count as last time (and not 0) keeps the tile
    // objects and only sets their captions, otherwise the list is built again. True when it
    // was built again.
    bool Fill(const QStringList& aCaptions, int& aLastCount);
    void Clear() { m_tiles.clear(); }
    int Count() const { return int(m_tiles.size()); }
    const TRoomStateTile* Tile(int aIndex) const;

private:
    std::vector<std::unique_ptr<TRoomStateTile>> m_tiles;
};

// The classic board's own rules beside the shared board data: what each task message does
// to the datasets and the labels, the refresh seconds, the room filter and the counters.
// Runs on the user-interface thread; the window drives it and shows what it answers.
class TRoomStateFrmLogic
{
public:
    explicit TRoomStateFrmLogic(TRoomStateBoardLogic& aData) : m_data(aData) {}

    // What the window does after a message.
    enum Effect
    {
        NoEffect = 0,
        DrawGrid = 1,           // redraw the queue grid
        Counters = 2,           // UpdateCounters
        EndOfRefresh = 4,       // redraw, worker search, consume filter
        OnlineDestine = 8,      // the "线上预约" button's text and colour
        Tiles = 16,             // refill the tiles
        RefreshEnabled = 32,    // the refresh button back on
        Labels = 64,            // the list counters' labels
        RoomListFailed = 128,   // the tile list is cleared
        PriorQueueLoaded = 256, // the waiting-time check over the new waiting lines
        QueueLegend = 512       // the queue grid's legend counts
    };

    // The shop parameters the handlers read.
    struct TSettings
    {
        bool IsStopAutoDispathByOverTime = false;
        bool IsPriorQueueByOutSideWorker = false;
        bool IsUseBathhouseMode = false;
        bool HasRight231 = false;
        bool IsRoomCall = false;
        bool OwnShop = true; // the board shows the station's shop
    };
    TSettings Settings;

    // A message of the main refresh task.
    int MainMessage(int aId, const QVariant& aValue);
    // A message of the room and hand-tag list task; aRoomMode: the task was started in room
    // mode.
    int ListMessage(int aId, const QVariant& aValue, bool aRoomMode);

    // ---- what the messages left
    TClockCount Counts;
    QString FCLOCKMsg;
    int FHttpDestineCount = 0;
    int TotalCheckInAmount = 0;
    QString RefreshTime;
    // The labels the list task's messages set; empty keeps a label.
    QString lblAmount, lblRoomFree, lblRoomUse, lblHandBrandFree, lblHandBrandUse;
    bool QueueHadRows = false;

    // "线上预约(n)" and whether the button is drawn orange (n > 0).
    QString OnlineDestineCaption() const;
    bool OnlineDestineHighlighted() const { return FHttpDestineCount > 0; }
    static QColor OnlineDestineColor() { return QColor(255, 165, 0); }

    // ---- set-up
    // The seconds box: not a whole number 30, then below 10 or above 1800 15.
    static int RefreshSecondOf(const QString& aText);

    // ---- filters
    // "F_FLOORAUTOID in (...)", " and F_ROOMTYPEID in (...)", " and F_State in (...)" from
    // the quoted values; parts without values are left out, nothing at all is empty.
    static QString RoomFilterText(const QStringList& aFloorAutoIds, const QStringList& aTypeIds,
                                  const QStringList& aStates);
    static QStringList RoomCaptions(TClientDataSet& aRooms);
    static QStringList HandBrandCaptions(TClientDataSet& aHandBrands);

    // ---- counters
    struct TCounterTexts
    {
        QString Wait, OverTime;
        QString HandBrandFree, HandBrandUse, Amount; // empty keeps the label
    };
    // The waiting and late counts under the two filters on the counting copy (they stay on
    // it); a filter the dataset refuses gives "(计算出错)" and a log line.
    TCounterTexts UpdateCounters(int aOverTimeByBeginClock, const QDateTime& aNow);
    static QString CounterWaitFilter();
    static QString CounterOverTimeFilter(const QString& aLimit);

    // ---- the window
    // The board may close: not while the screen lock or the consume filter runs.
    static bool CloseAllowed(bool aLockWindowExists, bool aFilterTaskRunning);

private:
    void queueMessage(const QVariant& aValue);
    void consumeMessage(const QVariant& aValue);
    void consumeCopyMessage(const QVariant& aValue);
    void priorQueueMessage(const QVariant& aValue);
    bool roomsMessage(const QVariant& aValue, bool aRoomMode);
    void handBrandsMessage(const QVariant& aValue);
    // The bath house's entries, guests on site and their sexes, for the hand-tag labels.
    void bathhouseTexts(QString& oFree, QString& oUse, QString& oAmount) const;
    // "使用:" + tags in use, "/" + the day's checked-out tags with right 231.
    QString handBrandUseText(int aCount, int aFree) const;

    TRoomStateBoardLogic& m_data;
};
