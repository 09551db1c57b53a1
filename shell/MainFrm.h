#pragma once

#include "BaseFrm.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QLayout;
class QStatusBar;
class TAfficheForm;
class TAwokePanel;
class TClientDataSet;
class TIdleLock;
class TMainCommandDispatcher;

// One extension screen of the main window: the class, its show and monitor settings of
// "MonitorSetup.ini" and its caption.
struct TExtensionScreen
{
    QString formClass;
    QString variable; // one form variable each: two screens may share a class
    bool show = false;
    int monitor = 0;
    QString caption;
    // The slot of a room-state screen (2 or 3), opened through its gateway; 0 for the others.
    int roomSlot = 0;
};

// What the main window decides, apart from the window.
class TMainFormLogic
{
public:
    TMainFormLogic() = delete;

    // "Main_" + user + "_" + the time as "yyyyMMddHHmmsszzz" + "_" + workstation.
    static QString ProjectNameByParameter(const QString& aUser, const QDateTime& aAt,
                                          const QString& aWorkstation);
    // The window caption: title, version and workstation.
    static QString Caption(const QString& aTitle, const QString& aVersion,
                           const QString& aWorkstation);
    static QString UserPanel(const QString& aUser);
    static QString TimePanel(const QDateTime& aNow);
    static QString ShopPanel(const QString& aShopID, const QString& aShopName);
    // The venue kinds a title must name, in their order; the index of the first found, -1
    // when the title names none.
    static const QStringList& VenueKinds();
    static int VenueKind(const QString& aTitle);
    // The default-depot check: empty when the depot is fine, else the text to show.
    static QString CheckDefaultDepot(const QString& aDepotID, TClientDataSet& aDepots,
                                     const QString& aShopID);
    // Whether the depot check applies with these parameters.
    static bool DepotCheckApplies();
    // The station's clock is wrong when a stored time lies more than 300 seconds after now.
    static bool IsLater(const QDateTime& aStored, const QDateTime& aNow);
    // Asks the server for the last checkout, then (only when that one fits) the last
    // recharge of the shop; true when the clock is wrong.
    static bool IsStationClockWrong(const QString& aShopID, const QDateTime& aNow);
    // The clock rule's outcome: true to go on. Right 229 may go on after a question.
    static bool ConfirmStationClock(bool aClockWrong, bool aHasRight229);
    // The extension screens by the settings of the station folder.
    static QList<TExtensionScreen> ExtensionScreens(const QString& aAppPath);
    enum class ExitChoice
    {
        Stay,
        Exit,
        Shutdown
    };
    // The exit question and, on 关机, the shutdown question.
    static ExitChoice AskExit();
    // The companion programs the shutdown path ends, in their order.
    static QStringList CompanionPrograms(const QString& aAppPath);
    // Copies the shop's voice settings and five shared datasets into the relay options.
    static void LoadSpeakOption();
    static constexpr int ClockToleranceSecs = 300;
    static constexpr int RightNoTimeCheck = 229;
    // The standard windows' own texts (buttons of the message and file boxes, the editors'
    // menus) in simplified Chinese, installed once for the program; false when the
    // translations are not on this machine (the texts stay as they are).
    static bool InstallInterfaceTranslations();
    // Where the main window keeps its layout between runs ("GridIni/MainForm.ini").
    static QString LayoutFile(const QString& aAppPath);
};

// The main window: menus, status bar, pictures, the notice bar and the long-lived windows
// of the station. Its initialisation follows the station's settings and parameters; a
// wrong clock or a title without a venue kind ends the program (Terminated()).
class TMainForm : public TBaseForm
{
    Q_OBJECT
public:
    // aAppPath: the station folder (the executable's when empty).
    explicit TMainForm(QWidget* parent = nullptr, const QString& aAppPath = QString());
    ~TMainForm() override;

    // Runs the initialisation; aSkipDepotCheck after the default-depot repair.
    void Initialise(bool aSkipDepotCheck);
    void UpdateUser();
    void ShowAffiche();
    void CheckInShouQianBa();

    // The timers and the reminder panel (defined with the timers) ------------------------
    // "提醒": refreshes the reminder counters, then the notice bar.
    void RefreshAwokeAndNotice();
    // "对帐模式": switches the 2-second tick that enables the program's windows again.
    void SetCheckAccountMode(bool aOn);
    bool IsCheckAccountMode();
    // The parameter refresh a parameter message runs; status panel 3 shows its progress.
    bool UpdateBaseDataAndParameter();
    // The reminder picture and labels over the picture panel.
    TAwokePanel* AwokePanel() const { return m_awoke; }
    const QString& AppPath() const { return m_appPath; }

    Q_INVOKABLE bool IsUnlock() const { return FIsUnlock; }
    void SetIsUnlock(bool aValue);
    // Locks the station with the small lock window (the room boards' "锁定").
    Q_INVOKABLE void LockScreen();
    // The idle lock, which the background-service window owns (null while it is not there).
    TIdleLock* IdleLock() const;
    // True once a step has ended the program; the window is then not shown.
    bool Terminated() const { return m_terminated; }
    // Closes the program as "退出" does (the other windows, the layout, the daily jobs) without
    // asking again: the hand-over has asked already.
    void QuitWithoutAsking();

    // A menu item by name ("mmiRoomState"); the command surface lays them out.
    QAction* Item(const QString& aName);
    // The item when the command surface has it, else null.
    QAction* FindItem(const QString& aName) const { return m_items.value(aName); }
    // The command surface: the commands' dispatcher, the popups and the picture buttons.
    TMainCommandDispatcher* Dispatcher() const { return m_dispatcher; }
    QMenu* PopupMenu(const QString& aName) const { return m_popupMenus.value(aName); }
    QPushButton* Button(const QString& aName) const { return m_buttons.value(aName); }
    // Items and buttons of commands whose window is not registered are disabled; they are
    // enabled again once it is (also each time a menu opens).
    void RefreshCommandStates();
    // The tick of "对帐模式" switches the check-account timer; tests put a recorder here.
    std::function<void(bool aOn)> setCheckAccountTimer;
    QStringList ItemNames() const { return m_items.keys(); }
    QLabel* Panel(int aIndex) const { return m_panels.value(aIndex); }
    // Every initialisation run, for the record: 1 per run.
    int InitialisationRuns() const { return m_runs; }

    QString FSoftwareVersion;
    bool IsRoomCallHint = false;
    int RoomCallHintSec = 10;
    int ReConnectTime = 0;
    QString BirthdaySendTime, LastSendDate, WorkerBirthdaySendTime, LastWorkerSendDate,
        NotComeDaysTime, NotComeDaysLastSendDate, HandOverSendTime, HandOverLastSendDate,
        ClientMatureSendTime, LastClientMatureSendDate;
    bool ISClientBirthdaySendTime = false;
    bool IsWorkerBirthdaySendTime = false;
    bool IsSendMemberIdea = false;
    bool IsSendHandle = false;
    QString FProjectNameByParameter;
    QString HelpFile;
    QPointer<TAfficheForm> FAfficheForm;

    QMenuBar* mmMain;
    QStatusBar* sbBotton;
    QWidget* pnlMain;
    QLabel* imgMain;
    QLabel* imgAwoke;
    QPushButton* sbbtnDestineRoom;
    QPushButton* btnQX4;
    QList<QLabel*> awokeLabels;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's place and size as the last run left them, and keeping them for the next.
    void restoreLayout();
    void storeLayout() const;
    // The command surface (menus, popups, actions, buttons) built from the command table.
    void buildCommandSurface(QLayout* aButtons);
    void installCodedCommands();
    void openCheckoutWindow();
    void openReceiveAdd();
    void findMember();
    void askPhotoSetting();
    void chooseFingerPrint();
    void refreshLocalData();
    void startRemoteSupport();
    void viewLogFolder();
    void openLogViewer();
    void openTestWindow();
    bool initialise(bool aSkipDepotCheck);
    // False when the parameter editor is not on this station.
    bool repairDefaultDepot();
    void showExtensionScreens();
    QWidget* showCustomerDisplay();
    void showPopUps();
    void applyRightsToMenu();
    void terminate();
    void showItem(const QString& aItem, bool aVisible);
    // The status panels' widths: user, time, shop, parameter update, service line, spare.
    static constexpr int kPanelWidths[] = {110, 160, 200, 120, 340, 50};
    static constexpr int kServicePanel = 4;

    QString m_appPath;
    QHash<QString, QAction*> m_items;
    TMainCommandDispatcher* m_dispatcher = nullptr;
    TAwokePanel* m_awoke = nullptr;
    QHash<QString, QMenu*> m_popupMenus;
    QHash<QString, QPushButton*> m_buttons;
    QList<QPointer<QWidget>> m_testForms;
    // The menu items and buttons switched off because their window is absent, and only
    // those: the initialisation's own switches stay as they were set.
    QSet<QObject*> m_heldOffForAbsentWindow;
    QHash<QString, QPointer<QWidget>> m_screens;
    QList<QLabel*> m_panels;
    bool FIsUnlock = true;
    bool m_terminated = false;
    bool m_quitWithoutAsking = false;
    bool m_shownOnce = false;
    int m_runs = 0;
};

// The main window once its initialisation has run, else null.
extern TMainForm* MainForm;
