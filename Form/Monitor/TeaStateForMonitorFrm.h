#pragma once

#include "MonitorFrm.h"
#include "TeaStateMonitorLogic.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QRadioButton;
class QSplitter;
class QTableWidget;
class QTimer;
class TCheckComboBox;
class TClientDataSet;
class TTileList;

// The tea and service screen: the shop's rooms as tiles with their tea and service texts and
// calls, and beside them the tea orders still waiting and those delivered in the business
// day, on a monitor of its own for the staff who serve. It never takes the focus. Up to three
// run at once, told apart by their captions "茶水扩展屏 (一)" … "(三)".
class TTeaStateForMonitorForm : public TMonitorForm
{
    Q_OBJECT
public:
    explicit TTeaStateForMonitorForm(QWidget* parent = nullptr);
    ~TTeaStateForMonitorForm() override;

    // Puts the screen on monitor n of the desktop (the first when n is not there).
    void SetMonitorIndex(int n);
    int MonitorIndex() const { return FMonitorIndex; }

    // Re-clones the shared room data, applies the filters and starts the tea load; the room
    // data is never fetched here (the background worker installs it and tells the screen).
    void LoadDataSource();
    // One tick of the refresh timer: nothing while the connection is being re-established.
    void Timer1Timer();
    // One second of the tea-list timer: every "茶水信息表自动刷新时间" ticks the tea lists, calls
    // and bills are read again (the tiles' room data comes from the worker); nothing while
    // the connection is being re-established or a load still runs.
    void TeaListTimerTimer();
    // The 750 ms flash timer.
    void TimerFlashTimer();
    void HandleLoadMessage(int aId, const QVariant& aValue);

    // Opens a screen with its caption on monitor aMonitor; a living screen of the caption is
    // replaced. Installed into the extension-screen gateway by InstallGateway.
    static TTeaStateForMonitorForm* Open(QWidget* aOwner, const QString& aCaption, int aMonitor);
    static TTeaStateForMonitorForm* ByCaption(const QString& aCaption);
    static void InstallGateway();

    // ---- what tests and the panels look at
    const TTeaStateMonitorSettings& Settings() const { return m_settings; }
    void SetSettings(const TTeaStateMonitorSettings& aSettings);
    const QList<TTeaLine>& TeaWait() const { return m_wait; }
    const QList<TTeaLine>& TeaFinish() const { return m_finish; }
    const QList<TTeaTile>& Tiles() const { return m_tiles; }
    const QSet<QString>& RoomClone() const { return m_roomClone; }
    QString RoomFilter() const;
    int LoadsStarted() const { return m_loadsStarted; }
    QColor FlashColor() const { return m_flashColor; }
    TTileList* RoomGrid() const { return m_grid; }
    QTableWidget* WaitGrid() const { return m_waitGrid; }
    QTableWidget* FinishGrid() const { return m_finishGrid; }
    QTimer* RefreshTimer() const { return Timer1; }
    QTimer* TeaListTimer() const { return tmrTeaList; }
    QFrame* SetupPanel() const { return pnlSetup; }
    QFrame* ListPanel() const { return pnlList; }
    QString ScreenSettingsFile() const;
    QString ListSettingsFile() const;
    // "显示设置" / "列表显示设置": opens or closes the panel.
    void ToggleSetup();
    void ToggleListSetup();
    // "确定" of each panel: takes its values, reloads and writes its store. False, with the
    // failure shown, when the store cannot be written.
    bool SetupOk();
    bool ListSetupOk();
    // "默认" of the list panel.
    void ListDefaults();
    // A click on a colour sample, a double click on a font sample of either panel (the
    // dialogs are MonitorSamples'); with "字体同步设置" the siblings follow.
    void ChooseSampleColor(const QString& aSample);
    void ChooseSampleFont(const QString& aLabel);
    // The splitters beside and under the free room's sample, moved: the tiles take the size.
    void TakeSampleTileSize();
    QSplitter* ListSplitter() const { return pnlLists; }
    // The text a cell of the lists shows (tests compare them).
    QString WaitCell(int aRow, int aColumn) const;
    QColor WaitCellColor(int aRow, int aColumn) const;
    QColor WaitCellBackground(int aRow, int aColumn) const;
    // A handle of the "占用" sample's rows, moved: the text beside it (aLabel) takes its width
    // on every tile, measured against the sample's width.
    void TakeSampleLabelWidth(const QString& aLabel);
    // Draws one tile into aRect as the grid does, each text in its box (TeaTileBoxes).
    static void PaintTile(QPainter& p, const TTeaTile& aTile, const QRect& aRect,
                          const TTeaStateMonitorSettings& aSettings, const QColor& aFlashColor);

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildWindow();
    void buildSetupPanel();
    void buildListPanel();
    void settingsToPanels();
    void panelToSettings();
    void listPanelToSettings();
    void applyRefreshTimer();
    void startTeaLoad();
    void fillFilters();
    void cloneRooms();
    void rebuildTiles();
    void fillLists();
    void paintTile(QPainter& p, int aIndex, const QRect& r) const;
    QWidget* buildTileSamples();
    void showSampleTileSize();
    void showSampleLabelWidths();
    void chooseTileColor(const QString& aSample);
    void chooseTileFont(const QString& aLabel);
    void chooseListFont(const QString& aLabel);
    void showSamples();
    void takeColumnWidths();
    void applyListLayout();

    int FMonitorIndex = 0;
    int reflashCount = 0;
    int m_loadsStarted = 0;
    QColor m_flashColor;
    TTeaStateMonitorSettings m_settings;
    std::unique_ptr<TClientDataSet> cdsJsonRoom;
    QSet<QString> m_roomClone;
    QList<TMonitorRoom> m_rooms;
    QList<TMonitorRoomCall> m_calls;
    bool m_callsLoaded = false;
    int m_teaBills = 0;
    QList<TTeaLine> m_wait;
    QList<TTeaLine> m_finish;
    QList<TTeaTile> m_tiles;

    QSplitter* m_splitter = nullptr;
    TTileList* m_grid = nullptr;
    QSplitter* pnlLists = nullptr;
    QSplitter* splTileWidth = nullptr;
    QSplitter* splTileHeight = nullptr;
    // The "占用" sample's three rows: a left text, a filler, a right text each.
    QList<QSplitter*> m_widthRows;
    bool m_applyingWidths = false;
    // The panels' samples by name: colours (shapes) and fonts (their texts).
    QHash<QString, QLabel*> m_colorSamples;
    QHash<QString, QLabel*> m_fontSamples;
    QTableWidget* m_waitGrid = nullptr;
    QTableWidget* m_finishGrid = nullptr;
    QFrame* pnlSetup = nullptr;
    QFrame* pnlList = nullptr;
    QMenu* pmMain = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrFlash = nullptr;
    QTimer* tmrTeaList = nullptr;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLineEdit*> m_edits;
    QRadioButton* rbRoomID = nullptr;
    QRadioButton* rbAmount = nullptr;
    TCheckComboBox* cbbFloor = nullptr;
    TCheckComboBox* cbbRoomArea = nullptr;
    TCheckComboBox* cbbGoodType1 = nullptr;
    QCheckBox* cbCross = nullptr;
    QCheckBox* cbFontAll = nullptr;
    QLineEdit* edtMsgFont = nullptr;
    QComboBox* cbTimeType = nullptr;
    QComboBox* rgNotArrivalSort = nullptr;
    QComboBox* rgArrivalSort = nullptr;
};
