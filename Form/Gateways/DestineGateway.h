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
