#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the main window opens the room-state extension screens, which live in the screens'
// area: slot 1 from the menu "显示员工房态扩展屏", slots 2 and 3 at start-up on the monitors
// of the station settings.
class TExtensionScreenGateway
{
public:
    TExtensionScreenGateway() = delete;
    // Opens (slot 1: shows the living one again) and shows the screen of a slot on monitor
    // aMonitor; -1 leaves the screen where it stands. Null, logged, when none is installed.
    using RoomStateOpener = std::function<QWidget*(QWidget* aOwner, int aSlot, int aMonitor)>;

    static QWidget* OpenRoomStateScreen(QWidget* aOwner, int aSlot, int aMonitor);
    static bool HasRoomStateScreen();
    static void Install(RoomStateOpener aOpener);

    // The title of a slot's screen, by which the background worker and the relay find it:
    // the one room-screen title followed by " (一)", " (二)" or " (三)".
    static QString RoomScreenCaption(int aSlot);
    static QString RoomScreenTitle();

    // The tea and service screens and the team-ranking screens: each opened anew with its
    // caption on monitor aMonitor (-1 leaves it where it stands). A screen of the same
    // caption that lives already is closed first. The checkout's customer display, which the
    // monitor manager can place too, is the one that lives, shown. Null, logged, when none
    // is installed.
    enum class Screen
    {
        Tea,
        Ranking,
        CustomerDisplay
    };
    using ScreenOpener =
        std::function<QWidget*(QWidget* aOwner, const QString& aCaption, int aMonitor)>;
    static QWidget* OpenScreen(Screen aScreen, QWidget* aOwner, const QString& aCaption,
                               int aMonitor);
    static void InstallScreen(Screen aScreen, ScreenOpener aOpener);
    static bool HasScreen(Screen aScreen);
    // The screen of a class name ("TTeaStateForMonitorForm", "TPKForMonitorForm",
    // "TClientCashForm"), false for any other name: the fixed list of the screens, not a
    // look-up of windows by name.
    static bool ScreenOfClass(const QString& aClassName, Screen& oScreen);
};

// Test double: records every opening, installed for its lifetime.
class TRecordingExtensionScreenGateway
{
public:
    TRecordingExtensionScreenGateway();
    ~TRecordingExtensionScreenGateway();
    TRecordingExtensionScreenGateway(const TRecordingExtensionScreenGateway&) = delete;
    TRecordingExtensionScreenGateway& operator=(const TRecordingExtensionScreenGateway&) = delete;

    struct Opening
    {
        int slot = 0;
        int monitor = 0;
    };
    QList<Opening> Openings;

private:
    TExtensionScreenGateway::RoomStateOpener m_saved;
};
