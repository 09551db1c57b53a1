/*
 * Works out how many minutes a clocking was late or early and prepares attendance rows for
 * display, alongside small helpers for period text, calendar cells, row colouring and shift
 * numbers. ShowRows gives the dataset a calculated F_Minute field; its calculation hook and its
 * text hook both go through aaMinutesOf, which reads the row's fields and leaves the arithmetic to
 * LateOrEarlyMinutes. Missing or null fields travel as invalid dates and times, and an empty
 * optional means there is no figure to show.
 */
#include "AttendanceAdminLogic.h"

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace AttendanceAdmin {

namespace {

constexpr int kDayMinutes = 24 * 60;

// The whole minutes between two times of day, whichever is later.
int minutesBetween(const QTime& a, const QTime& b)
{
    return int(std::abs(a.secsTo(b)) / 60);
}

QDateTime aaMoment(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime() : QDateTime();
}

QTime aaTimeOf(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime().time() : QTime();
}

// Without F_STATE the state is empty and matches neither shift rule, so only a valid F_ONTIME can
// still give a number.
std::optional<int> aaMinutesOf(const TClientDataSet& d)
{
    const TField* state = d.FindField(u"F_STATE");
    return LateOrEarlyMinutes(
        state ? state->AsString() : QString(), aaMoment(d.FindField(u"F_DATETIME")),
        aaMoment(d.FindField(u"F_ONTIME")), aaTimeOf(d.FindField(u"F_SCHEDULETIME")),
        aaTimeOf(d.FindField(u"F_SCHEDULETIMEOFF")));
}

} // namespace

std::optional<int> LateOrEarlyMinutes(const QString& aState, const QDateTime& aClocking,
                                      const QDateTime& aOnTime, const QTime& aShiftTime,
                                      const QTime& aShiftTimeOff)
{
    // A full on-time moment wins over the state and shift times. Both sides carry a date, so
    // midnight needs no correction; the sign is dropped.
    if (aOnTime.isValid() && aClocking.isValid())
        return int(std::abs(aClocking.secsTo(aOnTime)) / 60);
    if (!aClocking.isValid())
        return std::nullopt;
    // The clocking's time of day to the second, as the list shows it.
    const QTime a = QTime::fromString(aClocking.time().toString(u"hh:mm:ss"_s), u"hh:mm:ss"_s);
    const QString state = aState.trimmed();
    // Shift 23:50, clocked 00:10: d is 1420, and 1440 - 1420 gives 20 minutes late.
    if (state == u"迟到"_s && aShiftTime.isValid()) {
        const int d = minutesBetween(a, aShiftTime);
        // A shift time later than the clocking: the clocking came after midnight.
        return aShiftTime > a ? kDayMinutes - d : d;
    }
    // The mirror case: a shift ending 02:00 and left at 23:30 gives d = 1290, so 150 minutes
    // early.
    if (state == u"早退"_s && aShiftTimeOff.isValid()) {
        const int d = minutesBetween(a, aShiftTimeOff);
        return aShiftTimeOff >= a ? d : kDayMinutes - d;
    }
    return std::nullopt;
}

// An open side keeps its "~": "2024-01-01~" or "~2024-01-31". With neither date the text is empty.
QString PeriodLine(const std::optional<QDate>& aStart, const std::optional<QDate>& aEnd)
{
    QString line;
    if (aStart)
        line = aStart->toString(u"yyyy-MM-dd"_s) + u'~';
    if (aEnd)
        line += (aStart ? QString() : u"~"_s) + aEnd->toString(u"yyyy-MM-dd"_s);
    return line;
}

// Rows count from 1, columns from 0; 0 means the cell holds no day. In a month starting on
// Wednesday, row 1 column 2 gives 1 and row 2 column 0 gives 6.
int CalendarDay(const QDate& aMonth, int aRow, int aColumn)
{
    if (!aMonth.isValid() || aRow < 1 || aColumn < 0 || aColumn > 6)
        return 0;
    const QDate first(aMonth.year(), aMonth.month(), 1);
    // Monday-first columns: the first day sits in the column of its weekday (Monday 0).
    const int day = 7 * (aRow - 1) + aColumn - (first.dayOfWeek() - 1) + 1;
    return day >= 1 && day <= first.daysInMonth() ? day : 0;
}

// The colour flips when the name differs from the previous call's, so rows must come in display
// order: A, A, B, A gives true, true, false, true. m_started keeps an empty first name from being
// compared with m_last.
bool TShiftColours::Next(const QString& aName)
{
    if (!m_started) {
        m_started = true;
        m_first = true;
    } else if (aName != m_last) {
        m_first = !m_first;
    }
    m_last = aName;
    return m_first;
}

// The size of the gap only: five minutes before and five minutes after both give 5.
std::optional<int> DelayMinutes(const QDateTime& aNormal, const QDateTime& aClocking)
{
    if (!aNormal.isValid() || !aClocking.isValid())
        return std::nullopt;
    return int(std::abs(aNormal.secsTo(aClocking)) / 60);
}

// An empty result means the number is accepted, and an empty number passes too.
QString ShiftIdFault(const QString& aId)
{
    if (aId.contains(u',') || aId.contains(u':'))
        return u"班次编号不能含有逗号或冒号"_s;
    return {};
}

void ShowRows(TClientDataSet& aRows, const OleVariant& aPacket)
{
    // Loaded only for its field definitions, so that aRows can be rebuilt with the same fields
    // plus F_Minute.
    TClientDataSet shape;
    shape.SetData(aPacket);
    aRows.Close();
    aRows.ClearFields();
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    aRows.AddFields(defs);
    TFieldDef minute;
    minute.Name = u"F_Minute"_s;
    minute.DataType = ftInteger;
    minute.FieldKind = fkCalculated;
    minute.DisplayLabel = u"迟/早分钟"_s;
    aRows.AddField(minute);
    aRows.OnCalcFields = [](TClientDataSet& d) {
        const std::optional<int> m = aaMinutesOf(d);
        TField* f = d.FieldByName(u"F_Minute");
        if (m)
            f->SetAsInteger(*m);
        else
            f->Clear();
    };
    // The data goes in after the fields and OnCalcFields are set, so the calculation is in place
    // when rows arrive.
    aRows.SetData(aPacket);
    if (!aRows.Active())
        aRows.Open();
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"序号"},
        {u"F_STATE", u"状态"},
        {u"F_SHOPID", u"店号"},
        {u"F_WORKERID", u"工号"},
        {u"F_SHOWWORKERID", u"工号"},
        {u"F_DATETIME", u"时间"},
        {u"F_ONTIME", u"准时时间"},
        {u"F_SCHEDULEID", u"班次"},
        {u"F_WORKERNAME", u"姓名"},
        {u"F_SCHEDULENAME", u"班次"},
        {u"F_SCHEDULETIME", u"班次时间"},
        {u"F_SCHEDULETIMEOFF", u"下班时间"},
        {u"F_SCHEDULETYPE", u"班次类型"},
        {u"F_REMARK", u"备注"},
        {u"F_ISHANDCRAFT", u"是否手工录入"}};
    // Captions are applied only to fields the packet brought; the others are skipped.
    for (const auto& [field, label] : labels)
        if (TField* f = aRows.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // The grids paint through cursors of their own, which the text hook is given.
    aRows.FieldByName(u"F_Minute")->OnGetText = [](TField& f, QString& aText, bool) {
        // Computed afresh from the field's own dataset instead of reading the stored F_Minute.
        const std::optional<int> m = aaMinutesOf(*f.DataSet());
        aText = m ? QString::number(*m) : QString();
    };
    if (TField* manual = aRows.FindField(u"F_ISHANDCRAFT"))
        manual->OnGetText = [](TField& f, QString& aText, bool) {
            aText = !f.IsNull() && f.AsInteger() == 1 ? u"是"_s : QString();
        };
}

} // namespace AttendanceAdmin
