#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The checks and texts the room set-up windows share, apart from the windows.
namespace RoomSetupRules {

// One charge band of a room type: the whole minutes from start to end, both included.
struct TBand
{
    int start = 0;
    int end = 0;
};

// Why the bands of one type cannot be saved, empty when they can: exactly one band starts at
// 0, and each band's start and end minute lie in that band alone.
QString BandsRefusal(const QList<TBand>& aBands);

// A band's start minute typed: the end it then takes (an end of 0 becomes start + 60), or the
// refusal when the end lies before the start (the row's edit is then cancelled).
struct TStartEdit
{
    std::optional<int> end;
    QString refusal;
};
TStartEdit StartTyped(int aStart, int aEnd);
// A band's end minute typed: the refusal when it lies before the start.
QString EndRefusal(int aStart, int aEnd);

// The kinds of a reminder scheme ("茶水提醒", "打扫提醒", "催单提醒") and of a reminder log row
// ("加茶水", "卫生检查"); other values show blank.
const QStringList& SchemeKinds();
QString SchemeKindName(int aKind);
QString NoteKindName(int aKind);

// A scheme's rooms as the server reads them back: each id quoted, joined with ",". An id
// holding a quote cannot be quoted and is refused (nullopt).
std::optional<QString> QuotedRooms(const QStringList& aRoomIDs);
// The ids of a stored scheme's rooms ('R01','R03'), empty when it names none or cannot be
// read.
QStringList RoomsOf(const QString& aStored);

// The shop's queue day that holds aNow, from its start and end times of day: a day that runs
// past midnight (the start not before the end) began yesterday when aNow is before its end.
std::pair<QDateTime, QDateTime> QueueDay(QTime aStart, QTime aEnd, const QDateTime& aNow);

} // namespace RoomSetupRules
