#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// How another area opens the reservation window ("预约管理"): what the new or changed
// reservation starts with. The window is modal; Open returns when it closes.
struct TDestineOpening
{
    // The reservation to change; empty takes a new one.
    QString ID;
    bool CanChangeID = false;
    // The room a new reservation is taken for (the board's "预定房间").
    QString RoomID;
    // The technicians box: worker numbers joined by "/" (the queue's "预约技师").
    QString WorkerIDs;
    // The list tab to show (0 "正常" to 5 "全部"); -1 keeps the window's own.
    int PageType = -1;
    // A guest known before the window opens (the caller-ID log): card, name and number.
    QString ClientID;
    QString Name;
    QString Telephone;
};

class TDestineGateway
{
public:
    TDestineGateway() = delete;
    using Opener = std::function<void(QWidget* aOwner, const TDestineOpening& aOpening)>;

    // Shows the window modally on aOwner; false (logged) when the reservations area is not
    // installed.
    static bool Open(QWidget* aOwner, const TDestineOpening& aOpening);
    // The reservations area installs its window at start-up; empty removes it.
    static void Install(Opener aOpener);
    static bool IsInstalled();
};

// Test double: records every opening instead of showing a window, installed for its lifetime.
class TRecordingDestineGateway
{
public:
    TRecordingDestineGateway();
    ~TRecordingDestineGateway();
    TRecordingDestineGateway(const TRecordingDestineGateway&) = delete;
    TRecordingDestineGateway& operator=(const TRecordingDestineGateway&) = delete;

    QList<TDestineOpening> Openings;

private:
    TDestineGateway::Opener m_saved;
};

// The online reservation windows, as the main window and the room boards open them: the
// intake window ("线上预约接单", one per station, floating), the handling window ("在线预约
// 处理", modal on the board), the warning badge and the online notice. The reservations area
// installs them at start-up; an entry not installed does nothing and answers false.
struct TOnlineDestineEntries
{
    // Creates and shows the intake window unless one exists.
    std::function<void()> ShowIntake;
    std::function<void(QWidget* aOwner)> OpenHandling;
    // Closes the warning badge when it shows, else creates it.
    std::function<void()> ToggleWarn;
    // The online notice window on aOwner, polling every aCallHintSec seconds.
    std::function<void(QWidget* aOwner, int aCallHintSec)> StartNotice;
};

class TOnlineDestineGateway
{
public:
    TOnlineDestineGateway() = delete;

    static bool ShowIntake();
    static bool OpenHandling(QWidget* aOwner);
    static bool CanOpenHandling();
    static bool ToggleWarn();
    static bool StartNotice(QWidget* aOwner, int aCallHintSec);
    static void Install(TOnlineDestineEntries aEntries);
    static const TOnlineDestineEntries& Entries();
};

// Test double: records the entries called ("ShowIntake", "OpenHandling", "ToggleWarn",
// "StartNotice:<seconds>") instead of opening windows, installed for its lifetime.
class TRecordingOnlineDestineGateway
{
public:
    TRecordingOnlineDestineGateway();
    ~TRecordingOnlineDestineGateway();
    TRecordingOnlineDestineGateway(const TRecordingOnlineDestineGateway&) = delete;
    TRecordingOnlineDestineGateway& operator=(const TRecordingOnlineDestineGateway&) = delete;

    QList<QString> Calls;

private:
    TOnlineDestineEntries m_saved;
};
