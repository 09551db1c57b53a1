#pragma once

#include "MonitorFrm.h"
#include "RoomStateMonitorLogic.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class TAfficheForm;
class TCheckComboBox;
class TTileList;

// The room-state screen: every room of the shop and every technician of the queue with
// their states, a running notice bar and the texts of the voice announcements, on a monitor
// of its own. It never takes the focus from the cashier's windows. Up to three run at once,
// one per slot; each is found by its title, "RoomScreenTitle" + " (一)", " (二)" or " (三)".
class TRoomStateForMonitorForm : public TMonitorForm
{
    Q_OBJECT
public:
    explicit TRoomStateForMonitorForm(QWidget* parent = nullptr);
    ~TRoomStateForMonitorForm() override;

    // Puts the screen on monitor n of the desktop and reads the settings kept for it.
    void SetMonitorIndex(int n);
    int MonitorIndex() const { return FMonitorIndex; }
    // An announcement text, as the relay delivers them.
    void SetViewSpeak(const QString& aText);
    void SpeakMessage(const QString& aText);

    // Starts a load unless one runs; a load that has run past its limit is abandoned first.
    void LoadDataSource();
    // One tick of the refresh timer: nothing while the connection is being re-established.
    void Timer1Timer();
    // One pass of the announcement timer.
    void TimerSpeakTimer();
    // Recomposes the notice bar (the ten-second timer).
    void RefreshAffiche();
    // The calling colour switches (the 750 ms timer).
    void TimerRoomCallTimer();

    // The three slots: the screen of slot 1 to 3, null when it has none.
    static TRoomStateForMonitorForm* Slot(int aSlot);
    // Opens the screen of a slot: slot 1 from the menu (kept when it lives), 2 and 3 anew on
    // their monitors. The title is RoomScreenTitle with the slot's number.
    static TRoomStateForMonitorForm* OpenSlot(QWidget* aOwner, int aSlot, int aMonitor);
    // Hands the screens to the other areas through the extension-screen gateway.
    static void InstallGateway();

    // ---- what tests and the settings panel look at
    bool IsCanLoadDataSource() const { return m_isCanLoad; }
    bool IsLoadRunning() const { return m_loadRunning; }
    // Seconds a load may run before it is abandoned.
    static int LoadLimitSeconds();
    static void SetLoadLimitSeconds(int aSeconds);
    QTimer* RefreshTimer() const { return Timer1; }
    const TRoomStateMonitorSettings& Settings() const { return m_settings; }
    void SetSettings(const TRoomStateMonitorSettings& aSettings);
    QString SettingsFile() const { return m_settingsFile; }
    const TRoomStateMonitorData& Data() const { return *m_data; }
    const TWorkerBoard& WorkerBoard() const { return m_workerBoard; }
    const TRoomBoard& RoomBoard() const { return m_roomBoard; }
    const THurryStrip& HurryStrip() const { return m_hurry; }
    const QList<TVacancyEntry>& VacancyList() const { return m_vacancy; }
    QString FreeWorkerLegend() const;
    QString DestineLegend() const;
    bool IsDestineLegendVisible() const;
    QString StatusText() const;
    QStringList Announcements() const;
    bool IsAnnouncementPanelVisible() const;
    bool IsAfficheVisible() const;
    QString AfficheText() const;
    QColor CurrentRoomCallColor() const { return RoomCallColor; }
    QMutex* SlotLock() const { return m_slotLock.get(); }
    TTileList* RoomGrid() const { return m_roomGrid; }
    TTileList* WorkerGrid() const { return m_workerGrid; }
    QFrame* SetupPanel() const { return pnlSetup; }
    QWidget* FilterPanel() const { return pnlFilter; }
    QMenu* PopupMenu() const { return pmMain; }
    TCheckComboBox* FloorChoice() const { return cbFloor; }
    TCheckComboBox* HeadShipChoice() const { return cbHeadShip; }
    // "显示设置": opens or closes the settings panel.
    void ToggleSetup();
    // A click on a colour sample: the colour dialog with its colour (tests give their own).
    void ChooseSampleColor(const QString& aSample);
    using ColorChooser = std::function<bool(QColor& ioColor)>;
    static void SetColorChooser(ColorChooser aChooser);
    // A double click on a sample label: the font dialog with its font (tests give their
    // own); "字体设置" does the same for the announcements.
    void ChooseSampleFont(const QString& aLabel);
    void ChooseAnnounceFont();
    using FontChooser = std::function<bool(TSampleFont& ioFont)>;
    static void SetFontChooser(FontChooser aChooser);
    // "同步设置字体大小" (false) / "同步设置字体颜色" (true) of a sample label's menu.
    void SyncSampleFont(const QString& aLabel, bool aColour);
    // The legend bar's captions and the sample each swatch shows, in order.
    QStringList LegendTexts() const;
    QList<QColor> LegendSwatchColors() const;
    // The splitters beside and under the first samples, moved: the tiles take their sizes.
    void TakeSampleTileSizes();
    // "确定(&S)": takes the panel's values, saves them and reloads.
    void SetupOk();
    // Rebuilds both boards from the last data, or only the worker board (its order changed).
    void RedrawBoards();
    void RedrawWorkerBoard() { rebuildWorkers(); }
    // "工号" / "当前顺序" / "原始顺序" and "按性别": the worker board in the new order at once.
    void SetWorkerOrder(TRoomStateMonitorSettings::WorkerOrder aOrder, bool aBySex);
    // One message of the load, as the task's monitor hands it over.
    void HandleLoadMessage(int aId, const QVariant& aValue, const QString& aTaskName = {});
    // The notices the bar is composed of; the tests set them, the hourly fetch fills them.
    TNoticeInput& Notices() { return m_notices; }

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void buildSetupPanel();
    void settingsToPanel();
    void panelToSettings();
    void applySettings();
    void applyRefreshTimer(int aSeconds);
    void registerAnnouncements();
    void finishLoad();
    void rebuildWorkers();
    void rebuildRooms();
    void rebuildVacancy();
    void fetchNotices();
    TConsumeLookups lookups() const;
    int slotOfThis() const;
    void paintRoomTile(QPainter& p, int aIndex, const QRect& r) const;
    void paintWorkerTile(QPainter& p, int aIndex, const QRect& r) const;
    void refreshLegend();
    // The filter strip's buttons into the settings, which "确定(&S)" stores.
    void takeFilterStrip();
    void showSampleTileSizes();
    // The tile font of a sample label, made once per settings.
    const QFont& sampleFont(const QString& aLabel) const;

    int FMonitorIndex = 0;
    bool m_isCanLoad = true;
    bool m_loadRunning = false;
    QDateTime m_loadStarted;
    bool IsUseWorkerQueue = true;
    QString MinisterHeadShipID;
    QColor RoomCallColor;
    QString m_settingsFile;
    TRoomStateMonitorSettings m_settings;
    std::unique_ptr<TRoomStateMonitorData> m_data;
    std::unique_ptr<QMutex> m_slotLock;
    QList<THeadShipEntry> m_headShips;
    // The technicians with the open lines applied, worked out once per load: a change of
    // order or filter only sorts and places them again.
    QList<TMonitorWorker> m_derivedWorkers;
    bool m_workersDirty = true;
    TWorkerBoard m_workerBoard;
    TRoomBoard m_roomBoard;
    QHash<QString, TMonitorRoomCall> m_calls;
    THurryStrip m_hurry;
    QList<TVacancyEntry> m_vacancy;
    QDateTime m_vacancyAt;
    TAnnouncementList m_announcements;
    TNoticeInput m_notices;
    QDateTime FLastLoadNoticeTime;
    int m_relayHandle = 0;
    bool m_finished = false;

    QWidget* m_legendBar = nullptr;
    struct LegendItem
    {
        QLabel* swatch;
        QLabel* caption;
        QString sample; // the shape whose colour the swatch takes
        QString label;  // the sample label whose font colour the caption takes
        QString font;   // the caption's own stored font; empty for none
    };
    QList<LegendItem> m_legendItems;
    QLabel* m_legendDestine = nullptr;
    mutable QHash<QString, QFont> m_fontCache;
    // The sample labels of the settings panel, by name.
    QHash<QString, QLabel*> m_fontSamples;
    QPushButton* btnSpeakFont = nullptr;
    QSplitter* splRoomTileWidth = nullptr;
    QSplitter* splRoomTileHeight = nullptr;
    QSplitter* splWorkerTileWidth = nullptr;
    QSplitter* splWorkerTileHeight = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_roomPane = nullptr;
    QWidget* pnlFilter = nullptr;
    QList<QPushButton*> m_filterButtons;
    TTileList* m_roomGrid = nullptr;
    TTileList* m_workerGrid = nullptr;
    QWidget* m_hurryStrip = nullptr;
    QWidget* m_vacancyStrip = nullptr;
    QListWidget* cxgSpeak = nullptr;
    QLabel* m_status = nullptr;
    QFrame* pnlSetup = nullptr;
    QMenu* pmMain = nullptr;
    QPointer<TAfficheForm> FAfficheForm;
    QTimer* Timer1 = nullptr;
    QTimer* tmrSpeak = nullptr;
    QTimer* tmrAffiche = nullptr;
    QTimer* tmrRoomCall = nullptr;
    // The panel's controls by the settings they edit.
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLineEdit*> m_edits;
    QRadioButton* rbWorkerRoom = nullptr;
    QRadioButton* rbReceive = nullptr;
    QList<QRadioButton*> m_roomOrders;
    QList<QRadioButton*> m_workerOrders;
    // "显示楼层", "显示技师房", "跟排钟职务过滤显示": hidden when they offer nothing.
    TCheckComboBox* cbFloor = nullptr;
    TCheckComboBox* cbWorkerRoom = nullptr;
    TCheckComboBox* cbHeadShip = nullptr;
};
