/*
 * Judges one card swipe and, when asked to decide, stores the resulting attendance row and moves
 * the worker's queue state. ClockAttendance turns its arguments into a ClockRequest, and a
 * ClockJudge built on it first checks the worker, then runs one of two rule sets, plain or
 * withOutings. Each rule set finds the shift and its due times, counts the rows already stored
 * around them to tell which kind of clock this is, and hands a NewClock to save. Rule refusals
 * travel as a false result with text in the shared ClockAnswer, not as exceptions. The worker
 * check has to come before the decision, and the commit is reached only after save succeeds.
 */
#include "AttendanceClockRule.h"

#include "RuleTransaction.h"
#include "TimeKeeping.h"
#include "WorkerQueueStore.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "WorkerStateNames.h"
#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/AttendanceRuleMethods.h"
#include "store/IdCounter.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include <QHash>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

// The card clocking judged whole on the server (docs/station/attendance-clock.md,
// docs/server/queue.md "Card clockings"): the worker checked, the shift and business day
// found from the stored roster, shifts, custom shifts and clockings, the row decided and
// stored with the queue state, in one transaction under the shop's queue lock. Every row is
// read by its key; nothing the station says about rows is taken.
namespace attendance_rule {
namespace {

// A moment bound as the store compares it with its stored moments. On SQLite that is the
// text QtSql writes for the moment ("yyyy-MM-ddTHH:mm:ss.zzz"), made here without a format
// parse: a clock binds a dozen moments and Qt's formatting of each cost more than its query.
QVariant clockMoment(Store& store, const QDateTime& moment)
{
    QVariant v = TimeKeeping::at(store, moment);
    // Drivers other than SQLite, and values that are not a QDateTime, keep the binding TimeKeeping
    // chose; only SQLite compares the stored moments as text.
    if (store.settings().driver != StoreSettings::Driver::Sqlite ||
        v.typeId() != QMetaType::QDateTime)
        return v;
    const QDateTime t = v.toDateTime();
    // The fixed 23-character layout has room for a four-digit year and no offset suffix, so an
    // invalid moment, one that is not local time or a year outside 1000 to 9999 is left for the
    // driver to write.
    if (!t.isValid() || t.timeSpec() != Qt::LocalTime || t.date().year() < 1000 ||
        t.date().year() > 9999)
        return v;
    const QDate d = t.date();
    const QTime c = t.time();
    char16_t text[23];
    // Writes value right to left into width cells, padding with zeros on the left: put(20, 7, 3)
    // fills cells 20 to 22 with "007". The padding keeps text order equal to time order.
    const auto put = [&](int pos, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[pos + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    text[4] = u'-';
    put(5, d.month(), 2);
    text[7] = u'-';
    put(8, d.day(), 2);
    text[10] = u'T';
    put(11, c.hour(), 2);
    text[13] = u':';
    put(14, c.minute(), 2);
    text[16] = u':';
    put(17, c.second(), 2);
    text[19] = u'.';
    put(20, c.msec(), 3);
    return QString(reinterpret_cast<const QChar*>(text), 23);
}

// Remark of an off-duty row that is stored although the shift has no row yet, because the swipe
// lies nearer the end than the start.
const QString kClockNoOnDuty = u"考勤异常：此次为下班考勤，   没有上班考勤"_s;
// The three states below are stored as text in F_STATE and returned to the caller. autoDefer also
// compares against the normal one, so the wording is part of the logic.
const QString kClockLate = u"迟到"_s;
const QString kClockEarly = u"早退"_s;
const QString kClockNormal = u"正常"_s;

QString clockText(const QDateTime& aAt)
{
    return aAt.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Drops the milliseconds so that the swipe and the stored moments compare at the same precision.
// The result is built as local time, and an invalid moment stays invalid.
QDateTime clockToSecond(const QDateTime& t)
{
    return t.isValid()
               ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()))
               : QDateTime();
}

// A stored time of day to the second, as the stations read the shift's times.
QTime clockTimeOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else {
        // The usual stored form, "HH:mm:ss" with or without ".zzz", read without a format.
        const QString text = v.toString().trimmed();
        // Reads two digits at i, or gives -1 when either is not a digit. QTime rejects -1, so a
        // text such as "0a:30:00" comes out invalid here and goes on to the slower parses.
        const auto two = [&](int i) {
            const char16_t a = text[i].unicode(), b = text[i + 1].unicode();
            return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0')
                                                                    : -1;
        };
        // The size test comes first because it keeps the indexes used here, up to 7, inside the
        // text. "08:30:15.250" passes with size 12 and gives 08:30:15.
        if ((text.size() == 8 || text.size() == 12) && text[2] == u':' && text[5] == u':')
            t = QTime(two(0), two(3), two(6));
        if (!t.isValid()) {
            for (const QString& f : {u"HH:mm:ss.zzz"_s, u"HH:mm:ss"_s, u"HH:mm"_s}) {
                t = QTime::fromString(text, f);
                if (t.isValid())
                    break;
            }
        }
        // Last resort for a column that holds a full date and time: only its time of day is kept.
        if (!t.isValid()) {
            const QDateTime dt = storedDateTime(v);
            t = dt.isValid() ? dt.time() : QTime();
        }
    }
    return t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : QTime();
}

// "HH:mm:ss" of a time of day.
QString clockHms(const QTime& t)
{
    if (!t.isValid())
        return {};
    const char16_t text[] = {
        char16_t(u'0' + t.hour() / 10),   char16_t(u'0' + t.hour() % 10),   u':',
        char16_t(u'0' + t.minute() / 10), char16_t(u'0' + t.minute() % 10), u':',
        char16_t(u'0' + t.second() / 10), char16_t(u'0' + t.second() % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

// The queue's start or end ("HH:mm:ss"); midnight for any other text, as the station reads it.
QTime clockQueueStart(const QString& aText)
{
    // Falling back to midnight has an effect on the business day: no time sorts before 00:00, so
    // businessDate then keeps the swipe's own date.
    const QString t = aText.trimmed();
    const QTime fast = t.size() == 8 ? clockTimeOf(QVariant(t)) : QTime();
    if (fast.isValid())
        return fast;
    const QTime parsed = QTime::fromString(t, u"HH:mm:ss"_s);
    return parsed.isValid() ? parsed : QTime(0, 0);
}

// An unset time counts as midnight, so a shift with an empty time column still yields a valid
// moment.
QDateTime clockAt(const QDate& aDay, const QTime& aTime)
{
    return QDateTime(aDay, aTime.isValid() ? aTime : QTime(0, 0));
}

// The end of a span that starts at aStart's time: the next day's when it sorts before.
QDateTime clockEndAfter(const QDate& aDay, const QTime& aStart, const QTime& aEnd)
{
    // 18:00 to 02:00 ends at 02:00 the next day, while 09:00 to 18:00 ends the same day. Equal
    // times stay on the same day and give an empty span. An unset end sorts before any valid
    // start, so 09:00 with no end closes at the next midnight.
    return clockAt(aEnd < aStart ? aDay.addDays(1) : aDay, aEnd);
}

// Distance in whole minutes whichever moment comes first, with the rest cut off: 119 seconds count
// as 1.
qint64 clockMinutes(const QDateTime& a, const QDateTime& b)
{
    return qAbs(a.secsTo(b)) / 60;
}

// At least as near to aOn as to aOff, in whole minutes.
bool clockNearer(const QDateTime& r, const QDateTime& aOn, const QDateTime& aOff)
{
    // A tie goes to the on-duty side. For 09:00 to 18:00 a swipe at 13:30:00 is 270 minutes from
    // both and counts as on duty; at 13:30:30 it is 270 against 269 and counts as off duty.
    return clockMinutes(r, aOn) <= clockMinutes(r, aOff);
}

// One row of T_SCHEDULE. For an outing shift, time is the length allowed for the outing and not a
// time of day. distanceMinute is the least gap between the on-duty and off-duty clocks,
// outDistanceMinute the least gap between leaving and coming back.
struct ClockShift
{
    QString id, name, type;
    QTime time, timeOff, outTime, outTimeOff;
    int distanceMinute = 0, outDistanceMinute = 0;
    QString timePeriod;
};

// A stored clocking of the shift being decided.
struct ClockRow
{
    QDateTime moment;
    int onDuty = 0;
};

// The worker's rows around one shift of the scheduled mode, as the rules with outings count
// them: the on- and off-duty rows (A) and outing rows (N) from two hours before the shift to
// two hours after it, the on- and off-duty rows due within the shift, and his newest outing.
struct ClockWindow
{
    int A = 0, N = 0;
    QList<ClockRow> due;
    QDateTime lastOut;
};

// The row the rules append.
struct NewClock
{
    // Zero means off duty, or leaving when the row is an outing, so the code that builds those
    // rows leaves this field alone. With out set, 1 means the worker has come back.
    int onDuty = 0;
    int out = 0;
    QDateTime due;
    QString remark;
    QString state;
    QString schedule;
};

// What the caller sent, trimmed and parsed. ClockJudge keeps a reference to it, so a field filled
// in after the judge is built is still seen by it.
struct ClockRequest
{
    QString shop, worker, number, chosen;
    QDateTime r; // the swipe, to the second
    // Used only to gate the automatic start delay. The day being judged comes from the swipe and
    // the queue start.
    QDate attDate;
    // 0 lets the rules choose, 1 asks for an on-duty clock, 2 for an off-duty one. Only the rules
    // without outings look at it.
    int attType = 0;
    int flags = 0;
    QTime queueStart, queueEnd;
    int deferMinutes = 0;
    bool has(int aFlag) const { return (flags & aFlag) != 0; }
};

// Filled in along the way, also when the clocking is refused: the worker and shift found so far
// stay available to the caller.
struct ClockAnswer
{
    QString message;
    int refusal = 1; // 1 the worker's, 2 the rules', 3 no chosen shift
    QString workerNumber, workerName, photoPath;
    int leaveId = 0;
    QString scheduleId, caption, queueState, rowState;
    // Stays -1 until a row has been stored, since 0 already means off duty.
    int onDuty = -1;
    int lateMinutes = 0;
};

// Judges a single request. It holds references to the context, request and answer, so these must
// outlive it, and its roster and shift caches are meant for that one request.
class ClockJudge
{
public:
    ClockJudge(ServerContext& aCtx, const ClockRequest& aRequest, ClockAnswer& aAnswer)
        : ctx(aCtx), store(aCtx.store), q(aRequest), a(aAnswer)
    {
    }

    bool checkWorker();
    bool decide()
    {
        a.refusal = 2; // a refusal from here on is the rules'
        return q.has(TAttendanceRule::ClockWithOutings) ? withOutings() : plain();
    }

private:
    ServerContext& ctx;
    Store& store;
    const ClockRequest& q;
    ClockAnswer& a;
    // A shift that was looked up and not found is kept as an empty optional, so it is not queried
    // again for each day of the roster.
    QHash<QString, std::optional<ClockShift>> shifts;
    QHash<QDate, QString> rosterDays; // the worker's shift of each day read
    QDate deferDate;                  // the day after the attendance date

    // Always returns false, so a rule can set the message and leave in one statement.
    bool refuse(const QString& aText)
    {
        a.message = aText;
        return false;
    }
    QDate businessDate() const
    {
        // With a queue start of 08:00, a swipe at 02:00 on the 5th belongs to the 4th, and one at
        // 08:00:00 to the 5th.
        return q.r.time() < q.queueStart ? q.r.date().addDays(-1) : q.r.date();
    }
    bool scheduled() const { return q.has(TAttendanceRule::ClockScheduled); }
    bool quiet() const { return q.has(TAttendanceRule::ClockQuiet); }

    const ClockShift* shift(const QString& aID);
    void readRoster(const QDate& aFrom, const QDate& aUntil);
    QString rosterShiftOf(const QDate& aDay);
    void nearestShiftDay(QDate& ioDate);
    bool resolveScheduled(QDate& D, ClockShift& oShift);
    bool resolveManual(ClockShift& oShift);
    QDateTime manualOnDue(const QDate& D, const ClockShift& aShift) const;
    QList<ClockRow> rows(const QString& aWhere, const QVariantList& aBinds, const QString& aOrder);
    QList<ClockRow> shiftRows(const QDateTime& aOnDue, const QDateTime& aOffDue,
                              const QString& aSchedule);
    QList<ClockRow> spanRows(const QDateTime& aFrom, const QDateTime& aUntil,
                             const QString& aSchedule);
    ClockWindow window(const QDateTime& P, const QDateTime& O, const QString& aSchedule);
    QDateTime onDutyDue(const QDate& D, QDateTime aOnDue, QString& oRemark);
    bool save(NewClock c, const QString& aSummary);
    bool autoDefer(const NewClock& c);
    bool plain();
    bool withOutings();
};

// Returns null for an empty or unknown id. The pointer reaches into the cache, and a later call
// that inserts another shift may move the entries, so callers copy the shift or finish with it
// before calling again.
const ClockShift* ClockJudge::shift(const QString& aID)
{
    if (aID.isEmpty())
        return nullptr;
    auto it = shifts.find(aID);
    if (it == shifts.end()) {
        // The id goes in first because its placeholder stands before the shop condition in the
        // query text.
        QVariantList binds{aID};
        const QString shops =
            readShops(TAttendanceRule::ClockAttendance, q.shop, 0).condition(u"F_SHOPID"_s, binds);
        RowReader s(store.database(),
                    u"SELECT F_ID, F_NAME, F_TYPE, F_TIME, F_TIMEOFF, F_OUTTIME, F_OUTTIMEOFF, "
                    u"F_DISTANCEMINUTE, F_OUTDISTANCEMINUTE, F_SCHEDULETIMEAUTOID FROM T_SCHEDULE "
                    u"WHERE F_ID = ? AND "_s +
                        shops + u" ORDER BY F_SHOPID"_s,
                    binds, {});
        std::optional<ClockShift> found;
        if (s.next()) {
            ClockShift c;
            c.id = aID;
            c.name = s.value(1).toString().trimmed();
            c.type = s.value(2).toString().trimmed();
            c.time = clockTimeOf(s.value(3));
            c.timeOff = clockTimeOf(s.value(4));
            c.outTime = clockTimeOf(s.value(5));
            c.outTimeOff = clockTimeOf(s.value(6));
            c.distanceMinute = s.value(7).toInt();
            c.outDistanceMinute = s.value(8).toInt();
            c.timePeriod = s.value(9).isNull() ? QString() : s.value(9).toString().trimmed();
            found = c;
        }
        it = shifts.insert(aID, found);
    }
    return it->has_value() ? &**it : nullptr;
}

// The worker's shifts of the days from aFrom to aUntil from his monthly roster rows: one read
// per month, of those days' columns alone.
void ClockJudge::readRoster(const QDate& aFrom, const QDate& aUntil)
{
    // Each round covers the part of the range that lies in one month. From 30 January to 4
    // February it reads F_30 and F_31 of the January row, then F_1 to F_4 of the February row.
    for (QDate first = aFrom; first <= aUntil;) {
        const QDate month(first.year(), first.month(), 1);
        const QDate last = std::min(aUntil, month.addMonths(1).addDays(-1));
        QStringList columns;
        for (QDate d = first; d <= last; d = d.addDays(1))
            columns << u"F_%1"_s.arg(d.day());
        const QDateTime start(month, QTime(0, 0));
        RowReader r(store.database(),
                    u"SELECT "_s + columns.join(u", "_s) +
                        u" FROM T_DISPOSE WHERE F_WORKID = ? AND F_MONTH >= ? AND F_MONTH < ? "
                        u"ORDER BY F_ID"_s,
                    {q.worker, clockMoment(store, start), clockMoment(store, start.addMonths(1))},
                    {});
        const bool found = r.next();
        int column = 0;
        // A missing roster row or a null column is stored as an empty string. The day then counts
        // as read, and shift() answers null for the empty id.
        for (QDate d = first; d <= last; d = d.addDays(1), ++column)
            rosterDays.insert(d, found && !r.value(column).isNull()
                                     ? r.value(column).toString().trimmed()
                                     : QString());
        first = last.addDays(1);
    }
}

QString ClockJudge::rosterShiftOf(const QDate& aDay)
{
    if (!rosterDays.contains(aDay))
        readRoster(aDay, aDay);
    return rosterDays.value(aDay);
}

// The day among D-2 .. D+2 whose shift starts or ends nearest the swipe; ties keep the
// earlier day, and within a day the start.
void ClockJudge::nearestShiftDay(QDate& ioDate)
{
    // A bound of about 136 years in seconds, far above the distance of any real candidate, so the
    // first shift found replaces it. If no day has a shift, the incoming date is kept.
    qint64 best = std::numeric_limits<quint32>::max();
    QDate chosen = ioDate;
    // Distances are compared in seconds here, finer than the whole minutes clockNearer uses.
    const qint64 r = q.r.toSecsSinceEpoch();
    // The candidates, and the day after each, where an automatic delay would go.
    readRoster(ioDate.addDays(-2), ioDate.addDays(3));
    for (int k = -2; k <= 2; ++k) {
        const QDate c = ioDate.addDays(k);
        const ClockShift* s = shift(rosterShiftOf(c));
        if (!s)
            continue;
        // Take a queue start of 00:00, a shift from 18:00 to 02:00 every day and a swipe at 01:50
        // on the 11th. The shift of the 10th ends 600 seconds away and that of the 11th starts
        // more than 16 hours away, so the 10th is chosen.
        for (const QDateTime& t : {clockAt(c, s->time), clockEndAfter(c, s->time, s->timeOff)}) {
            const qint64 d = qAbs(r - t.toSecsSinceEpoch());
            if (d < best) {
                best = d;
                chosen = c;
            }
        }
    }
    ioDate = chosen;
}

bool ClockJudge::resolveScheduled(QDate& D, ClockShift& oShift)
{
    // D is changed in place: from here on it is the day of the shift that was found, which can
    // differ from the business day. The delay date must therefore be taken after this call.
    nearestShiftDay(D);
    deferDate = D.addDays(1);
    const ClockShift* s = shift(rosterShiftOf(D));
    if (!s)
        return refuse(u"员工:"_s + q.number + u"没有排班"_s);
    oShift = *s;
    // Set before the rules run, so a later refusal still tells the caller which shift was meant.
    a.scheduleId = s->id;
    a.caption = s->name + u' ' + clockHms(s->time) + u"--"_s + clockHms(s->timeOff);
    return true;
}

bool ClockJudge::resolveManual(ClockShift& oShift)
{
    const ClockShift* s = shift(q.chosen);
    if (!s) {
        // Replaces the 2 set by decide(), so the caller can tell a missing choice of shift from an
        // ordinary refusal.
        a.refusal = 3;
        return refuse(u"没有选择班次!"_s);
    }
    oShift = *s;
    return true;
}

// Manual-shift mode: a shift that starts before the queue day does starts on the next day.
QDateTime ClockJudge::manualOnDue(const QDate& D, const ClockShift& aShift) const
{
    // With a queue start of 12:00, a swipe at 23:50 and a shift starting at 00:30, the due time is
    // 00:30 on the day after D.
    if (q.r.time() >= q.queueStart && aShift.time < q.queueStart)
        return clockAt(D.addDays(1), aShift.time);
    return clockAt(D, aShift.time);
}

// Runs one query on the worker's clockings. aWhere and aOrder are pasted into the SQL as text, so
// they must be fixed fragments; values belong in aBinds, in the order of their placeholders.
QList<ClockRow> ClockJudge::rows(const QString& aWhere, const QVariantList& aBinds,
                                 const QString& aOrder)
{
    QVariantList binds = aBinds;
    QString where = u"F_WORKERID = ? AND "_s + aWhere;
    // The worker's placeholder opens the condition and the shop's closes it, so one value is put
    // in front of the caller's binds and the other behind them.
    binds.prepend(q.worker);
    if (!q.shop.isEmpty()) {
        where += u" AND F_SHOPID = ?"_s;
        binds << q.shop;
    }
    RowReader s(store.database(),
                u"SELECT F_DATETIME, F_ISONDUTY FROM T_ATTENDANCE WHERE "_s + where +
                    u" ORDER BY "_s + aOrder,
                binds, {});
    QList<ClockRow> out;
    while (s.next())
        out.push_back({clockToSecond(storedDateTime(s.value(0))), s.value(1).toInt()});
    return out;
}

// Appends its value to ioBinds, so it has to be called when the binds hold just the values whose
// placeholders stand before this condition. Without a schedule it gives a condition that is always
// true, which keeps the chain of ANDs whole.
QString clockScheduleCondition(const QString& aSchedule, QVariantList& ioBinds)
{
    if (aSchedule.isEmpty())
        return u"1 = 1"_s;
    ioBinds << aSchedule;
    return u"F_SCHEDULEID = ?"_s;
}

// The worker's on- and off-duty rows of the shift: by their due time in scheduled mode, by
// their time two hours either side of the shift in manual-shift mode.
QList<ClockRow> ClockJudge::shiftRows(const QDateTime& aOnDue, const QDateTime& aOffDue,
                                      const QString& aSchedule)
{
    if (!scheduled())
        return spanRows(aOnDue.addSecs(-7200), aOffDue.addSecs(7200), aSchedule);
    // A range and not an exact match, because an on-duty row is stored with its delayed due time.
    // A 09:00 start moved by 30 minutes is stored as 09:30 and is still found between 09:00 and
    // 18:00.
    QVariantList binds{clockMoment(store, aOnDue), clockMoment(store, aOffDue)};
    const QString schedule = clockScheduleCondition(aSchedule, binds);
    return rows(u"F_ONTIME >= ? AND F_ONTIME <= ? AND "_s + schedule +
                    u" AND (F_ISOUT IS NULL OR F_ISOUT <> 1)"_s,
                binds, u"F_ONTIME, F_DATETIME, F_ID"_s);
}

// The worker's on- and off-duty rows of the shift whose time falls in the span.
QList<ClockRow> ClockJudge::spanRows(const QDateTime& aFrom, const QDateTime& aUntil,
                                     const QString& aSchedule)
{
    QVariantList binds{clockMoment(store, aFrom), clockMoment(store, aUntil)};
    const QString schedule = clockScheduleCondition(aSchedule, binds);
    // A null F_ISOUT counts as not an outing. The order by clock time lets a caller take the last
    // entry as the newest row.
    return rows(u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s + schedule +
                    u" AND (F_ISOUT IS NULL OR F_ISOUT <> 1)"_s,
                binds, u"F_DATETIME, F_ID"_s);
}

// One read of the rows the rules with outings count, decide by and measure from.
ClockWindow ClockJudge::window(const QDateTime& P, const QDateTime& O, const QString& aSchedule)
{
    // For a shift from 09:00 to 18:00 this is 07:00 to 20:00.
    const QDateTime from = P.addSecs(-7200), until = O.addSecs(7200);
    QVariantList binds{q.worker};
    QString where = u"F_WORKERID = ? AND "_s + clockScheduleCondition(aSchedule, binds);
    if (!q.shop.isEmpty()) {
        where += u" AND F_SHOPID = ?"_s;
        binds << q.shop;
    }
    where += u" AND ((F_DATETIME >= ? AND F_DATETIME <= ?) OR (F_ONTIME >= ? AND F_ONTIME <= ?))"_s;
    // The order must follow the text: worker, schedule, shop, then the two moments for the clock
    // time and the two for the due time.
    binds << clockMoment(store, from) << clockMoment(store, until) << clockMoment(store, P)
          << clockMoment(store, O);
    RowReader s(store.database(),
                u"SELECT F_DATETIME, F_ONTIME, F_ISONDUTY, F_ISOUT FROM T_ATTENDANCE WHERE "_s +
                    where + u" ORDER BY F_ONTIME, F_DATETIME, F_ID"_s,
                binds, {});
    ClockWindow w;
    while (s.next()) {
        const QDateTime moment = clockToSecond(storedDateTime(s.value(0)));
        const QDateTime due = clockToSecond(storedDateTime(s.value(1)));
        const bool out = !s.value(3).isNull() && s.value(3).toInt() == 1;
        // The query also returns rows that matched by due time alone, so the clock time is tested
        // again before counting. A row clocked at 06:30 and due at 09:00 enters the due list below
        // but not A. One that meets both tests goes into both.
        if (moment >= from && moment <= until) {
            ++(out ? w.N : w.A);
            if (out && (!w.lastOut.isValid() || moment > w.lastOut))
                w.lastOut = moment;
        }
        if (!out && due.isValid() && due >= P && due <= O)
            w.due.push_back({moment, s.value(2).toInt()});
    }
    return w;
}

// The on-duty due time moved by the worker's start delay of the date, and the row's remark.
QDateTime ClockJudge::onDutyDue(const QDate& D, QDateTime aOnDue, QString& oRemark)
{
    // Only the first delay in date and id order is used.
    RowReader s(store.database(),
                u"SELECT F_MINUTE FROM T_ATTENDANCEDEFER WHERE F_WORKERID = ? AND "
                u"F_NEXTWROKERDATE >= ? AND F_NEXTWROKERDATE <= ? "
                u"ORDER BY F_NEXTWROKERDATE, F_ID"_s,
                {q.worker, clockMoment(store, QDateTime(D, QTime(0, 0))),
                 clockMoment(store, QDateTime(D, QTime(23, 59, 59, 999)))},
                {});
    oRemark = u"上班"_s;
    if (s.next()) {
        // The remark takes the old due time before aOnDue is moved. A 30-minute delay on 09:00
        // writes 09:00 as the expected time and 09:30 as the delayed one, and 09:30 is what
        // lateness is then measured from.
        oRemark = u"上班延长-应到时间:"_s + clockText(aOnDue);
        aOnDue = aOnDue.addSecs(qint64(s.value(0).toInt()) * 60);
        oRemark += u" 延后时间:"_s + clockText(aOnDue);
    }
    return aOnDue;
}

// A normal off-duty clock long after its due time moves the next day's start later; false
// when that delay could not be stored.
bool ClockJudge::autoDefer(const NewClock& c)
{
    // Manual-shift mode leaves here before deferDate is used, which only resolveScheduled sets. An
    // attendance date that was not given sorts before today and leaves here too.
    if (!scheduled() || Clock::currentDate() > q.attDate)
        return true;
    const qint64 m = clockMinutes(c.due, q.r);
    // With a limit of 120 minutes and an end at 18:00, a normal clock at 20:00 adds no delay,
    // while one at 21:10 stores 190, the whole overtime and not just the part above the limit.
    if (c.state != kClockNormal || c.onDuty != 0 || q.deferMinutes <= 0 || m <= q.deferMinutes)
        return true;
    // No shift on the next day means there is no start to move; the clocking itself goes on.
    const ClockShift* next = shift(rosterShiftOf(deferDate));
    if (!next)
        return true;
    // One delay per worker and date, as the delay's own save keeps it.
    RowReader same(store.database(),
                   u"SELECT COUNT(*) FROM T_ATTENDANCEDEFER WHERE F_WORKERID = ? AND "
                   u"F_NEXTWROKERDATE >= ? AND F_NEXTWROKERDATE <= ?"_s,
                   {q.worker, clockMoment(store, QDateTime(deferDate, QTime(0, 0))),
                    clockMoment(store, QDateTime(deferDate, QTime(23, 59, 59, 999)))},
                   {});
    // A delay already stored for that date makes save refuse the whole clocking, not only the
    // delay.
    if (same.next() && same.value(0).toInt() > 0)
        return false;
    store.write(u"INSERT INTO T_ATTENDANCEDEFER (F_ID, F_WORKERID, F_USERNAME, F_MINUTE, "
                u"F_PREDATETIME, F_PREWORKERDATATIME, F_NEXTWROKERDATE, F_CAUSE) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {IdCounter::shopKeyWithin(store, u"T_ATTENDANCEDEFER"_s, q.shop), q.worker,
                 ctx.actor().name, int(m), clockMoment(store, Clock::currentDateTime()),
                 clockMoment(store, clockAt(deferDate, next->time)),
                 clockMoment(store, QDateTime(deferDate, QTime(0, 0))),
                 u"考勤加班，自动上班考勤延时"_s});
    return true;
}

// Stores the decided row with the worker's queue state (steps of the station's save, now in
// this transaction).
bool ClockJudge::save(NewClock c, const QString& aSummary)
{
    try {
        if (!autoDefer(c))
            return refuse(u"考勤自动延时失败！"_s);
    } catch (const std::exception&) {
        return refuse(u"考勤自动延时失败！"_s);
    }
    try {
        const bool onDuty = c.onDuty == 1;
        const bool isOut = c.out == 1;
        // An on-duty clock puts the worker in state 1 and an off-duty one in state 3. State 4 is
        // kept when the worker already has it and the request may not change it.
        int state = onDuty ? 1 : 3;
        // Set for leaving only. A worker coming back has onDuty 1 and is no longer out.
        const int out = !onDuty && isOut ? 1 : 0;
        if (q.has(TAttendanceRule::ClockJoinsQueue)) {
            RowReader s(store.database(),
                        u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_SHOPID = ? "
                        u"AND F_WORKERID = ? ORDER BY F_HEADSHIPID"_s,
                        {q.shop, q.worker}, {});
            // The answer carries the state from before this clocking, or an empty text when the
            // worker has no row in the shop's queue.
            a.queueState = s.next() ? QString::number(s.value(0).toInt()) : QString();
            if (!q.has(TAttendanceRule::ClockChangesStopState) && a.queueState == u"4")
                state = 4;
        }
        const QString stateName = WorkerStateName(state);
        Clocking k;
        k.id = IdCounter::shopKeyWithin(store, u"T_ATTENDANCE"_s, q.shop);
        k.worker = q.worker;
        k.moment = q.r;
        k.schedule = c.schedule;
        k.onDuty = c.onDuty;
        k.out = isOut;
        k.due = c.due;
        // When this is true the row is still stored, but the repeat check, the queue change and
        // the log entry are skipped, so an old swipe arriving late does not overwrite the present
        // state.
        const bool later = laterClocking(store, q.worker, q.r);
        if (!later) {
            const QString kind = isOut && q.has(TAttendanceRule::ClockWithOutings)
                                     ? (onDuty ? u" 回来考勤"_s : u" 外出考勤"_s)
                                     : (onDuty ? u" 上班考勤"_s : u" 下班考勤"_s);
            c.remark += kind + u" 钟态:"_s + stateName;
            // Runs before the insert, so the new row cannot be taken for its own repeat. What it
            // throws ends in the catch below and reaches the worker as a refusal.
            refuseRepeatedClocking(store, k);
        } else {
            c.remark = (onDuty ? u"下载超时，未更新状态: 上班 钟态:"_s
                               : u"下载超时，未更新状态: 下班 钟态:"_s) +
                       stateName;
        }
        // An empty schedule or shop and an invalid due time are bound as typed nulls, and the
        // remark is cut to 250 characters.
        store.write(
            u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, "
            u"F_ONTIME, F_STATE, F_REMARK, F_SHOPID, F_ISONDUTY, F_ISOUT, F_ISHANDCRAFT) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
            {k.id, q.worker,
             c.schedule.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.schedule),
             clockMoment(store, q.r),
             c.due.isValid() ? clockMoment(store, c.due)
                             : QVariant(QMetaType(QMetaType::QDateTime)),
             c.state, c.remark.left(250),
             q.shop.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(q.shop),
             c.onDuty, c.out});
        QString told;
        if (!later) {
            QString logState = u"已更新钟态"_s;
            // A worker missing from the shop's queue does not undo the clocking: the row stays and
            // the message says that the state was not changed.
            if (!moveQueueState(store, q.shop, q.worker, state, out)) {
                told = u"员工不在本店排钟表中, 考勤已保存, 未更新钟态"_s;
                logState = u"未更新钟态"_s;
            }
            logClocking(store, k, q.shop, logState, told);
        }
        a.rowState = c.state;
        a.onDuty = c.onDuty;
        // The distance from the due time on either side: 08:50 and 09:10 against 09:00 both give
        // 10. It has to be read together with the row state.
        a.lateMinutes = c.due.isValid() ? int(clockMinutes(q.r, c.due)) : 0;
        a.message = quiet() ? aSummary + c.state
                            : u"恭喜，考勤成功！"_s + (told.isEmpty() ? QString() : u'\n' + told);
        return true;
    } catch (const std::exception& e) {
        return refuse(u"保存信息时有错误产生，请检查！"_s + RuleTransaction::words(e));
    }
}

// ---- the worker ----

bool ClockJudge::checkWorker()
{
    if (q.worker.isEmpty())
        return refuse(u"请输入工号！"_s);
    RowReader w(store.database(),
                u"SELECT F_ID, F_NAME, F_STATE, F_PHOTOPATH FROM T_WORKER "
                u"WHERE F_ARCHIVESID = ?"_s,
                {q.worker}, {});
    int found = 0;
    QString state;
    // Stops at the second row. Only the first one fills the answer, and found ends as 0, 1 or 2,
    // so a duplicate id is refused just like an unknown one.
    while (w.next() && ++found == 1) {
        a.workerNumber = w.value(0).toString().trimmed();
        a.workerName = w.value(1).toString().trimmed();
        state = w.value(2).toString().trimmed();
        a.photoPath = w.value(3).toString().trimmed();
    }
    if (found != 1) {
        a.workerNumber.clear();
        a.workerName.clear();
        a.photoPath.clear();
        return refuse(u"工号:"_s + q.worker + u"不存在"_s);
    }
    // Without this flag it is enough that the worker exists; state and leave are not looked at.
    if (!q.has(TAttendanceRule::ClockCheckWorker))
        return true;
    if (state == u"离职")
        return refuse(u"工号:"_s + a.workerNumber + u"已离职"_s);
    // Only a worker in the normal or resting state may clock; any other state is answered with the
    // request to end the leave first.
    if (state != u"正常" && state != u"休息")
        return refuse(quiet() ? u"请先销假再考勤"_s : u"该工号职员未销假, 请先销假再考勤！"_s);
    if (!q.has(TAttendanceRule::ClockUsesLeaveDays))
        return true;
    QVariantList binds{q.worker};
    const QString shops = q.shop.isEmpty() ? u"1 = 1"_s
                                           : readShops(TAttendanceRule::ClockAttendance, q.shop, 0)
                                                 .condition(u"F_SHOPID"_s, binds);
    RowReader open(store.database(),
                   u"SELECT F_AUTOID, F_ENDTIME FROM T_LEAVE WHERE F_WORKERID = ? "
                   u"AND F_ENDLEAVETIME IS NULL AND "_s +
                       shops + u" ORDER BY F_AUTOID"_s,
                   binds, {});
    int leaves = 0;
    QDateTime ends;
    while (open.next()) {
        // Leave rows with no F_ENDLEAVETIME count as open. The first gives the id and the end, and
        // the loop runs on to learn whether there are more.
        if (++leaves == 1) {
            a.leaveId = open.value(0).toInt();
            ends = clockToSecond(storedDateTime(open.value(1)));
        }
    }
    if (leaves > 1) {
        a.leaveId = 0;
        return refuse(quiet() ? u"多条未销假记录"_s : u"多条未销假记录\n请通知钟房销假！"_s);
    }
    // A leave that ends at 12:00:00 still lets a swipe at 12:00:00 through and refuses one at
    // 12:00:01. With no open leave the worker passes and leaveId stays 0.
    if (leaves == 1 && ends < q.r) {
        a.leaveId = 0;
        return refuse(quiet() ? u"请假已超时"_s : u"请假已超时, 不允许考勤"_s);
    }
    return true;
}

// ---- the rules without outings ----

bool ClockJudge::plain()
{
    const QDateTime r = q.r;
    QDate D = businessDate();
    ClockShift s;
    // Stays as requested when the shift has no time period or its period row is not found; both
    // tolerances are then 0.
    int kind = q.attType;
    int onTolerance = 0, offTolerance = 0;
    QDateTime onDue, offDue;
    QString scheduleID;
    if (scheduled()) {
        if (!resolveScheduled(D, s))
            return false;
        scheduleID = s.id;
        if (!s.timePeriod.isEmpty()) {
            QVariantList binds{s.timePeriod.toInt()};
            const QString shops = readShops(TAttendanceRule::ClockAttendance, q.shop, 0)
                                      .condition(u"F_SHOPID"_s, binds);
            RowReader p(store.database(),
                        u"SELECT F_ONSTARTTIME, F_ONENDTIME, F_OFFSTARTTIME, "
                        u"F_OFFENDTIME, F_ONCOSTMINUTE, F_OFFCOSTMINUTE "
                        u"FROM T_SCHEDULETIME WHERE F_AUTOID = ? AND "_s +
                            shops,
                        binds, {});
            if (p.next()) {
                const QTime onStart = clockTimeOf(p.value(0));
                const QTime onEnd = clockTimeOf(p.value(1));
                const QTime offStart = clockTimeOf(p.value(2));
                const QTime offEnd = clockTimeOf(p.value(3));
                const QDateTime onFrom = clockAt(D, onStart);
                const QDateTime onUntil = clockEndAfter(D, onStart, onEnd);
                // When the off-duty window starts before the on-duty window ends, it belongs to
                // the next day. On duty 17:00 to 19:00 with off duty 01:00 to 03:00 puts the
                // second window on D + 1.
                const QDate B = offStart < onEnd ? D.addDays(1) : D;
                const QDateTime offFrom = clockAt(B, offStart);
                const QDateTime offUntil = clockEndAfter(B, offStart, offEnd);
                onTolerance = p.value(4).toInt();
                offTolerance = p.value(5).toInt();
                // The on-duty window is tested first, so a swipe that lies in both counts as on
                // duty.
                const int found = r >= onFrom && r <= onUntil     ? 1
                                  : r >= offFrom && r <= offUntil ? 2
                                                                  : 0;
                if (found == 0)
                    return refuse(u"当前时间不能考勤"_s);
                // A requested kind must agree with the window the swipe fell in; a request of 0
                // takes whatever was found.
                if (q.attType != 0 && q.attType != found)
                    return refuse(q.attType == 1   ? u"当前时间不能上班考勤！"_s
                                  : q.attType == 2 ? u"没到签退时间！"_s
                                                   : u"你不能这样犯错误！"_s);
                kind = found;
            }
        }
        // The worker's newest custom shift of the day gives the due times.
        const auto [dayFrom, dayUntil] =
            std::pair{QDateTime(D, QTime(0, 0)), QDateTime(D, QTime(23, 59, 59, 999))};
        // The time a custom shift was entered, or its own date when that is null. The query keeps
        // the row for which no other row of the same worker, shop and day was entered later, and
        // between equal times the one with the larger F_ID.
        const QString entered = u"COALESCE(%1.F_CONTROLDATETIME, %1.F_DATETIME)"_s;
        RowReader c(
            store.database(),
            u"SELECT c.F_STARTTIME, c.F_ENDTIME FROM T_CUSTOMDISPOSE c WHERE c.F_WORKERID = ? "
            u"AND c.F_SHOPID = ? AND c.F_DATETIME >= ? AND c.F_DATETIME <= ? AND NOT EXISTS "
            u"(SELECT 1 FROM T_CUSTOMDISPOSE n WHERE n.F_WORKERID = c.F_WORKERID AND "
            u"n.F_SHOPID = ? AND n.F_DATETIME >= ? AND n.F_DATETIME <= ? AND ("_s +
                entered.arg(u"n"_s) + u" > "_s + entered.arg(u"c"_s) + u" OR ("_s +
                entered.arg(u"n"_s) + u" = "_s + entered.arg(u"c"_s) + u" AND n.F_ID > c.F_ID)))"_s,
            {q.worker, q.shop, clockMoment(store, dayFrom), clockMoment(store, dayUntil), q.shop,
             clockMoment(store, dayFrom), clockMoment(store, dayUntil)},
            {});
        if (c.next()) {
            const QTime start = clockTimeOf(c.value(0));
            const QTime end = clockTimeOf(c.value(1));
            // Only the due times are replaced. The schedule id, the name and the least gap between
            // clocks still come from the rostered shift.
            onDue = clockAt(D, start);
            offDue = clockEndAfter(D, start, end);
        } else {
            onDue = clockAt(D, s.time);
            offDue = clockEndAfter(D, s.time, s.timeOff);
        }
    } else {
        if (!resolveManual(s))
            return false;
        scheduleID = s.id;
        onDue = manualOnDue(D, s);
        offDue = clockEndAfter(onDue.date(), s.time, s.timeOff);
    }
    const QList<ClockRow> loaded = shiftRows(onDue, offDue, scheduleID);
    const QString name = s.name;
    const auto hasRow = [&](int aOnDuty) {
        return std::any_of(loaded.begin(), loaded.end(),
                           [&](const ClockRow& x) { return x.onDuty == aOnDuty; });
    };
    const auto onDutyRow = [&](qint64 aTolerance, const QString& aSummary) {
        NewClock c;
        c.onDuty = 1;
        c.due = onDutyDue(D, onDue, c.remark);
        c.schedule = scheduleID;
        // With a tolerance of 5 minutes and a due time of 09:00, a swipe at 09:05:00 is normal and
        // one at 09:05:01 is late. The tolerance is added to the delayed due time.
        c.state = r > c.due.addSecs(aTolerance * 60) ? kClockLate : kClockNormal;
        return save(c, aSummary);
    };
    const auto offDutyRow = [&](const QString& aRemark, const QString& aState,
                                const QString& aSummary) {
        NewClock c;
        c.due = offDue;
        c.remark = aRemark;
        c.schedule = scheduleID;
        c.state = aState;
        return save(c, aSummary);
    };
    if (kind == 1) {
        if (hasRow(1))
            return refuse(name + u":已经签到成功!"_s);
        return onDutyRow(onTolerance, name + u":上班签到,"_s);
    }
    if (kind == 2) {
        if (hasRow(0))
            return refuse(name + u":已经签退成功!"_s);
        return offDutyRow(
            QString(), r.addSecs(qint64(offTolerance) * 60) >= offDue ? kClockNormal : kClockEarly,
            name + u":下班签退,"_s);
    }
    if (loaded.isEmpty()) {
        // No row yet: the nearer end of the shift decides, with no tolerance on either side.
        if (clockNearer(r, onDue, offDue))
            return onDutyRow(0, name + u"上班"_s);
        return offDutyRow(kClockNoOnDuty, r < offDue ? kClockEarly : kClockNormal,
                          name + u"下班"_s);
    }
    if (loaded.size() == 1) {
        if (clockNearer(r, onDue, offDue))
            return refuse(name + u":已经上班考勤"_s);
        const QDateTime before = loaded.first().moment;
        // The stored row is judged by the clock time it has, not by its on-duty flag. If it lies
        // nearer the end, the worker has already clocked off without having clocked on.
        if (!clockNearer(before, onDue, offDue))
            return refuse(quiet() ? name + u":已经下班考勤"_s
                                  : u"已经下班考勤了!\n提示：您当日没有上班考勤， 只有下班考勤"_s);
        // With a least gap of 30 minutes and 12 minutes gone, the message names 12 minutes passed
        // and 18 still to wait.
        const qint64 m = clockMinutes(r, before);
        if (m < s.distanceMinute)
            return refuse(quiet()
                              ? name + u":已经下班考勤"_s
                              : u"您上班考勤刚过%1分钟，\n请再过%2分钟后来下班考勤。"_s.arg(m).arg(
                                    s.distanceMinute - m));
        return offDutyRow(QString(), r < offDue ? kClockEarly : kClockNormal, name + u"下班"_s);
    }
    if (loaded.size() == 2)
        return refuse(quiet() ? u"您已经考勤成功"_s : u"您当日已经上下班考勤过了, 请检查！"_s);
    return refuse(u"考勤次数出现异常"_s);
}

// ---- the rules with outings ----

bool ClockJudge::withOutings()
{
    const QDateTime s = q.r;
    QDate D = businessDate();
    ClockShift shift;
    QDateTime P, O, OS, OE;
    int A = 0, N = 0;
    ClockWindow win;
    bool goingOut = false, comingBack = false;
    QString scheduleID;
    if (scheduled()) {
        if (!resolveScheduled(D, shift))
            return false;
        scheduleID = shift.id;
        P = clockAt(D, shift.time);
        O = clockEndAfter(D, shift.time, shift.timeOff);
        win = window(P, O, scheduleID);
        A = win.A;
        N = win.N;
        // Outings are considered when the shift has both outing times and the worker has clocked
        // within the window, unless the flag allows going out without that.
        if ((q.has(TAttendanceRule::ClockOutWithoutAttendance) || A > 0) &&
            shift.outTime.isValid() && shift.outTimeOff.isValid()) {
            // The outing is placed on the right day in three cases. 23:00 to 01:00 starts on D and
            // ends the next day. 01:00 to 02:00 in a shift that starts at 18:00 lies wholly on the
            // next day. 12:00 to 13:00 in a shift that starts at 09:00 lies on D.
            if (shift.outTimeOff < shift.outTime) {
                OS = clockAt(D, shift.outTime);
                OE = clockAt(D.addDays(1), shift.outTimeOff);
            } else if (shift.outTime < shift.time) {
                OS = clockAt(D.addDays(1), shift.outTime);
                OE = clockAt(D.addDays(1), shift.outTimeOff);
            } else {
                OS = clockAt(D, shift.outTime);
                OE = clockAt(D, shift.outTimeOff);
            }
            // An odd number of outing rows means the worker is still out. With the outing due back
            // at 13:00 and the shift ending at 18:00, a swipe at 15:00 counts as coming back,
            // since 120 minutes is less than 180. One at 16:00 falls through to the on-duty and
            // off-duty rules.
            if (N % 2 != 0)
                comingBack = clockNearer(s, OE, O);
            else
                goingOut = s >= OS && s <= OE;
        }
    } else {
        if (!resolveManual(shift))
            return false;
        scheduleID = shift.id;
        P = manualOnDue(D, shift);
        // Only a shift with both clocks has a separate end; for the other types one due time
        // serves as both.
        O = shift.type == u"上下班" ? clockEndAfter(P.date(), shift.time, shift.timeOff) : P;
    }
    const QString name = shift.name;

    if (shift.type == u"外出") {
        // An outing shift: leaving and coming back alternate over the business day, each
        // return due F_TIME after its departure. The rows keep the shift so the next swipe
        // finds them.
        // The business day: from the queue's start to its end, on the next day when the end
        // does not come after the start.
        const QDateTime from = clockAt(D, q.queueStart);
        // One second less keeps the end itself out of the span. When start and end are both 08:00,
        // the day runs from 08:00:00 to 07:59:59 on the next date.
        const QDateTime until =
            clockAt(q.queueStart >= q.queueEnd ? D.addDays(1) : D, q.queueEnd).addSecs(-1);
        const QList<ClockRow> day = spanRows(from, until, scheduleID);
        // An odd number of earlier rows means the last one was a departure.
        const bool back = day.size() % 2 != 0;
        // The out field is left at 0 although this is an outing, because spanRows skips rows with
        // F_ISOUT 1. Setting it would hide the departure from the next swipe, and the count would
        // no longer alternate.
        NewClock c;
        c.due = s;
        // The shift's time is turned into a length by measuring it from midnight: 01:30 is 5400
        // seconds, so a departure at 12:00 is due back at 13:30. A departure is due at the swipe
        // itself and is therefore never late.
        if (back)
            c.due = day.last().moment.addSecs(QTime(0, 0).secsTo(shift.time));
        const QString kindText = back ? u"回来"_s : u"外出"_s;
        c.onDuty = back ? 1 : 0;
        c.remark = back ? u"外出考勤-回来"_s : u"外出考勤-出去"_s;
        c.schedule = scheduleID;
        c.state = s > c.due ? kClockLate : kClockNormal;
        return save(c, kindText + c.state);
    }

    // In scheduled mode the rows were already read by window(), so no second query is needed.
    const QList<ClockRow> loaded = scheduled() ? win.due : shiftRows(P, O, scheduleID);
    if (goingOut) {
        NewClock c;
        c.out = 1;
        c.due = OS;
        c.remark = u"外出考勤-出去"_s;
        c.schedule = scheduleID;
        c.state = kClockNormal;
        return save(c, name + u"外出"_s);
    }
    if (comingBack) {
        // Measured from the departure being ended: the worker's newest outing row.
        const QDateTime left = win.lastOut;
        // With no known departure the gap is taken as just long enough, so the check below lets
        // the swipe through.
        const qint64 m = left.isValid() ? clockMinutes(s, left) : shift.outDistanceMinute;
        if (m < shift.outDistanceMinute)
            return refuse(quiet()
                              ? u"您已经外出成功"_s
                              : u"您外出考勤刚过%1分钟，\n请再过%2分钟后来外出考勤。"_s.arg(m).arg(
                                    shift.outDistanceMinute - m));
        NewClock c;
        c.onDuty = 1;
        c.out = 1;
        c.due = OE;
        c.remark = u"外出考勤-回来"_s;
        c.schedule = scheduleID;
        c.state = s > OE ? kClockLate : kClockNormal;
        return save(c, name + u"外出回来"_s);
    }

    // Scheduled mode counts the rows clocked in the window, while loaded holds the rows due within
    // the shift, so the two can differ in number.
    const int count = scheduled() ? A : int(loaded.size());
    const auto onDuty = [&] {
        NewClock c;
        c.onDuty = 1;
        c.due = onDutyDue(D, P, c.remark);
        c.schedule = scheduleID;
        c.state = s > c.due ? kClockLate : kClockNormal;
        return save(c, name + u"上班"_s);
    };
    const auto offDuty = [&](const QString& aRemark) {
        NewClock c;
        c.due = O;
        c.remark = aRemark;
        c.schedule = scheduleID;
        c.state = s < O ? kClockEarly : kClockNormal;
        return save(c, name + u"下班"_s);
    };
    if (count == 0) {
        // Only a shift with both clocks leaves a choice to be made by distance; a shift with a
        // single clock gives its own kind of row whatever the time.
        if (shift.type == u"上下班")
            return clockNearer(s, P, O) ? onDuty() : offDuty(kClockNoOnDuty);
        if (shift.type == u"上班")
            return onDuty();
        return offDuty(u"下班"_s);
    }
    if (count == 1) {
        if (shift.type == u"上班" || shift.type == u"下班")
            return refuse(quiet() ? name + u":您已经考勤"_s : u"该班次您已经考勤过了,请检查!"_s);
        if (clockNearer(s, P, O))
            return refuse(name + u":已经上班考勤"_s);
        // The one counted row can have a due time outside the shift, or none. loaded is then
        // empty, and taking its first entry would fail.
        if (loaded.isEmpty())
            return refuse(u"考勤次数出现异常"_s);
        const QDateTime before = loaded.first().moment;
        if (!clockNearer(before, P, O))
            return refuse(quiet() ? name + u":已经下班考勤"_s
                                  : u"已经下班考勤了!\n提示：您当日没有上班考勤， 只有下班考勤"_s);
        const qint64 m = clockMinutes(s, before);
        if (m < shift.distanceMinute)
            return refuse(quiet()
                              ? name + u":已经下班考勤"_s
                              : u"您上班考勤刚过%1分钟，\n请再过%2分钟后来下班考勤。"_s.arg(m).arg(
                                    shift.distanceMinute - m));
        return offDuty(u"下班"_s);
    }
    if (count == 2)
        return refuse(quiet() ? u"您已经考勤成功"_s : u"您当日已经上下班考勤过了, 请检查！"_s);
    return refuse(u"考勤次数出现异常"_s);
}

} // namespace

// Fills its outputs on success and on refusal alike, and returns true only when the requested step
// went through. A missing shop or one the user may not act on is thrown instead, before any
// transaction is opened.
bool ClockAttendance(ServerContext& ctx, const QString& aShopID, const QString& aWorkerID,
                     const QString& aWorkerNumber, const QString& aSwipeTime,
                     const QString& aAttDate, int aAttType, int aFlags,
                     const QString& aChosenScheduleID, const QString& aQueueStartTime,
                     const QString& aQueueEndTime, int aDeferMinutes, QString& oMessage,
                     int& oRefusal, QString& oWorkerNumber, QString& oWorkerName,
                     QString& oPhotoPath, int& oLeaveID, QString& oScheduleID,
                     QString& oScheduleCaption, QString& oQueueState, QString& oRowState,
                     int& oOnDuty, int& oLateMinutes)
{
    ClockRequest q;
    q.shop = readShop(TAttendanceRule::ClockAttendance, aShopID, 0);
    q.worker = aWorkerID.trimmed();
    q.r = clockToSecond(TimeKeeping::required(aSwipeTime, false));
    // No attendance date: no automatic start delay, as for a clock of a day gone by.
    if (!aAttDate.trimmed().isEmpty())
        q.attDate = TimeKeeping::required(aAttDate, false).date();
    q.attType = aAttType;
    q.flags = aFlags;
    q.chosen = aChosenScheduleID.trimmed();
    q.queueStart = clockQueueStart(aQueueStartTime);
    q.queueEnd = clockQueueStart(aQueueEndTime);
    q.deferMinutes = aDeferMinutes;
    // A clocking is stored for a shop, and one the acting user may act for: the station's word
    // for the shop is all the server has of it.
    if (aFlags & TAttendanceRule::ClockDecide) {
        if (q.shop.isEmpty())
            throw EDatabaseError(u"门店不能为空"_s);
        if (ctx.actor().isUser() && !ctx.actor().mayActOnShop(q.shop))
            throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
    }
    ClockAnswer a;
    bool done = false;
    if (!(aFlags & TAttendanceRule::ClockDecide)) {
        // A check alone writes nothing, so it runs without a transaction or queue lock and does
        // not insist on a shop.
        done = ClockJudge(ctx, q, a).checkWorker();
    } else {
        // The shop's queue writers and its other clockings wait here, so the rows the rules
        // read, the later-clocking check and the state change all see the same shop.
        StoreTransaction t(ctx.store);
        if (!q.shop.isEmpty())
            WorkerQueueStore::lockShop(ctx.store, q.shop);
        ClockJudge judge(ctx, q, a);
        done = judge.checkWorker();
        if (done) {
            // Filled in only now because it may have to come from the worker's row. The judge
            // refers to q itself, so the number reaches the refusal text of resolveScheduled.
            q.number = aWorkerNumber.trimmed().isEmpty() ? a.workerNumber : aWorkerNumber.trimmed();
            done = judge.decide();
            if (done)
                t.commit();
        }
    }
    oMessage = a.message;
    // 0 stands for no refusal; the default of 1 left in the answer must not reach the caller after
    // a success.
    oRefusal = done ? 0 : a.refusal;
    oWorkerNumber = a.workerNumber;
    oWorkerName = a.workerName;
    oPhotoPath = a.photoPath;
    oLeaveID = a.leaveId;
    oScheduleID = a.scheduleId;
    oScheduleCaption = a.caption;
    oQueueState = a.queueState;
    oRowState = a.rowState;
    oOnDuty = a.onDuty;
    oLateMinutes = a.lateMinutes;
    return done;
}

} // namespace attendance_rule
