#pragma once

#include "BackgroundTask.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>

class QDateEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TDataSetGrid;
class TDestineLogic;
class TTileList;

// The reservation window's boards: on "图像" the rooms and the queue's technicians of the
// board's day as tiles with the day's reservations written on them, on "表格" the technicians'
// states. The rows are read by the task "RunRefreshData" off the user-interface thread; it
// only posts them, and they are taken into the datasets here, for the day the task was
// started for only.
class TDestineBoards : public QObject
{
    Q_OBJECT
public:
    static constexpr int RoomTileWidth = 123;
    static constexpr int RoomTileHeight = 57;
    static constexpr int WorkerTileWidth = 96;
    static constexpr int WorkerTileHeight = 47;

    // Message ids of the task.
    enum TMessage
    {
        MsgStart = 998,
        MsgFinish = 997,
        MsgError = 999,
        MsgDestine = 71,
        MsgRooms = 72,
        MsgWorkers = 73
    };

    TDestineBoards(TDestineLogic& aLogic, QTabWidget* aPages);
    ~TDestineBoards() override;

    QWidget* GraphPage() const { return m_graph; }
    QWidget* TablePage() const { return m_table; }

    // A room (id, show number) or a technician (worker number) double-clicked on its board.
    std::function<void(const QString& aRoomID, const QString& aShowID)> OnRoomChosen;
    std::function<void(const QString& aWorkerID)> OnWorkerChosen;
    std::function<void()> OnTableDoubleClick;

    // Reads the board's day again in the background.
    void RefreshDestineBoards();
    bool IsLoading() const;

    // The queue day of a date: from the queue's start time to its end, on the next day for a
    // day that passes midnight (then before the end time "now" still counts as the day before).
    static void BoardRange(const QDate& aDate, const QString& aStartTime, const QString& aEndTime,
                           const QDateTime& aNow, QString& oFrom, QString& oTo);
    // Whole tiles a row of that width holds, and the rows aCount tiles take.
    struct TLayout
    {
        int columns = 1;
        int rows = 0;
    };
    static TLayout Layout(int aWidth, int aTileWidth, int aCount);

    // What one tile says, from the loaded rows.
    struct TRoomTile
    {
        QString RoomID, ShowID, State, DrawState;
        QString Guests;               // "n/m"
        QString Reminder;             // the planned end, "HH:NN"
        QStringList DestineTimes;     // the open reservations' starts, each once
        QString TakenWorker, TakenAt; // a room taken for a technician
        bool NotStarted = false;      // "未起钟"
        bool RemindStopped = false;   // "停"
    };
    struct TWorkerTile
    {
        QString WorkerID, ArchivesID, State, DrawState;
        QString Headship, Schedule, Start;
        QStringList DestineTimes; // "HH:NN" of the technician's open reservations
        QString RoomID;           // the first reserved room's show number
    };
    // Builds the tiles from the datasets (also used by the benchmark on a loaded result).
    void FillBoards();
    // Takes a message of the task as the user-interface thread does.
    void TakeMessage(int aId, const QVariant& aValue);
    const QList<TRoomTile>& RoomTiles() const { return m_roomTiles; }
    const QList<TWorkerTile>& WorkerTiles() const { return m_workerTiles; }
    static QString RoomColorState(const TClientDataSet& aRoom);
    static QString WorkerColorState(int aState, int aIsWorker, int aAwoke);
    static QColor StateColor(const QString& aState);

    // The queue day's times (the window's WorkerQueueStartTime / WorkerQueueEndTime).
    QString QueueStart = QStringLiteral("09:00:00");
    QString QueueEnd = QStringLiteral("02:00:00");
    // The board's day.
    QDate Day() const;
    void SetDay(const QDate& aDay);

    TClientDataSet cdsBoardDestine; // the reservations of the board's day
    TClientDataSet cdsRooms;
    TClientDataSet cdsWorkers;
    TClientDataSet cdsRest; // "表格"

    TTileList* lstRooms = nullptr;
    TTileList* lstWorkers = nullptr;
    QDateEdit* dtpBoard = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnToday = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnTableRefresh = nullptr;
    TDataSetGrid* grdRest = nullptr;

    // "表格": the technicians' states now.
    void LoadRestTable();

private:
    void buildGraph();
    void buildTable();
    void paintRoom(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) const;
    void paintWorker(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) const;

    TDestineLogic& m_logic;
    QWidget* m_graph = nullptr;
    QWidget* m_table = nullptr;
    QTimer* m_tableTimer = nullptr;
    TBackgroundTaskMonitor m_tasks;
    QList<TRoomTile> m_roomTiles;
    QList<TWorkerTile> m_workerTiles;
};
