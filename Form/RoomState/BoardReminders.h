#pragma once

#include "relay/KivServiceDefineUnt.h"

#include <QString>

#include <optional>

class TClientDataSet;

// What the board sends to the room smart boxes and the sound devices for a technician of the
// queue: a page in the room he works in, a hastening when his line is due, a warning, a
// guest search by plate, the announcement of his next clock, and the restart of the
// companion program that drives the boxes. Reminders are fire-and-forget: a missing line
// sends nothing and tells nothing.
namespace BoardReminders {

// The page of a technician: his running line (in that headship) gives the room.
std::optional<TSmartRemindData> CallWorkerData(TClientDataSet& aLines, const QString& aArchivesId,
                                               const QString& aHeadShipId);
// The hastening: only for a running line whose time text asks for it ("催").
std::optional<TSmartRemindData> HastenData(TClientDataSet& aLines, const QString& aArchivesId,
                                           const QString& aHeadShipId);
TSmartRemindData WarningData();
std::optional<TSmartRemindData> PlateData(const QString& aAnswer);

// The announcement of a technician's next clock.
struct TAnnouncement
{
    QString WorkerNumber;
    QString Room;
    QString Kind; // "点钟", "排钟" or "优钟"
    QString GoodsId;
};
// From the lines not started yet (the lines' filter is put back afterwards).
std::optional<TAnnouncement> AnnouncementOf(TClientDataSet& aLines, TClientDataSet& aQueue,
                                            const QString& aArchivesId,
                                            const QString& aHeadShipId);

// Sends through the relay service.
void Send(const TSmartRemindData& aData);
void Announce(const TAnnouncement& aAnnouncement);
void SpeakText(const QString& aText, int aTimes);

// Ends the companion program named in the station settings and starts it again by its path
// (no shell). False with a message when no program is named or it cannot start.
bool RestartCompanion(QString& oMessage);

} // namespace BoardReminders
