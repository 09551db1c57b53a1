#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

class OleVariant;
class TClientDataSet;

// What the attendance administration windows compute without a server or a screen: the
// minutes a clocking was late or early, the period line of the printed list, the days of the
// template preview's calendar, a start delay's minutes and the checks of shift ids and lists.
namespace AttendanceAdmin {

// "迟/早分钟" of one attendance row. With a due time (aOnTime valid) the whole minutes between
// the clocking and it, whatever the state; otherwise, for "迟到" the minutes from the shift's
// time to the clocking's time of day and for "早退" from the clocking to the shift's off time,
// both across midnight; none for any other state.
std::optional<int> LateOrEarlyMinutes(const QString& aState, const QDateTime& aClocking,
                                      const QDateTime& aOnTime, const QTime& aShiftTime,
                                      const QTime& aShiftTimeOff);

// The period line of the printed list: "start~end", "start~" or "~end" by the ticked
// pickers, empty with neither.
QString PeriodLine(const std::optional<QDate>& aStart, const std::optional<QDate>& aEnd);

// The day drawn in row aRow (1..6) and column aColumn (0 = Monday .. 6 = Sunday) of the
// calendar of aMonth's month; 0 where the cell shows no day.
int CalendarDay(const QDate& aMonth, int aRow, int aColumn);

// Alternates the preview's shift colours: a name other than the one drawn just before
// switches between the two; the first name takes the first.
class TShiftColours
{
public:
    // True for the first colour (purple), false for the second (blue).
    bool Next(const QString& aName);
    void Reset() { m_started = false; }

private:
    bool m_started = false;
    bool m_first = true;
    QString m_last;
};

// A start delay's minutes: the whole minutes from the normal time to the clocking; none
// unless both are filled.
std::optional<int> DelayMinutes(const QDateTime& aNormal, const QDateTime& aClocking);

// Why a shift id cannot be kept: empty when it may.
QString ShiftIdFault(const QString& aId);

// Shows an attendance view packet in aRows with its "迟/早分钟" (F_Minute), figured for the
// rows read (a calculated field, and the text the grids' own cursors are given), not stored
// on the server; the field labels are the lists'.
void ShowRows(TClientDataSet& aRows, const OleVariant& aPacket);

// The longest shift list a template stores.
inline constexpr int kScheduleListLength = 200;

} // namespace AttendanceAdmin
