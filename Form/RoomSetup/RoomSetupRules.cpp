/*
 * Pure checks and conversions without windows or server access; a refusal comes back as text, and
 * an empty text means accepted.
 */
#include "RoomSetupRules.h"

using namespace Qt::StringLiterals;

namespace RoomSetupRules {

namespace {

// How many of the bands hold the minute.
int bandsHolding(const QList<TBand>& aBands, int aMinute)
{
    int n = 0;
    for (const TBand& b : aBands)
        if (b.start <= aMinute && aMinute <= b.end)
            ++n;
    return n;
}

} // namespace

QString BandsRefusal(const QList<TBand>& aBands)
{
    int fromZero = 0;
    for (const TBand& b : aBands)
        if (b.start == 0)
            ++fromZero;
    if (fromZero != 1)
        return u"时间断设置错误请检测！必须只有一个开始断为0的时间段"_s;
    // Testing only the ends finds every overlap, since two overlapping bands always have an end of
    // one inside the other. Bands 0-30 and 30-60 are refused because both hold minute 30, while
    // 0-30 and 31-60 pass. A gap, as in 0-30 and 40-60, passes too.
    for (const TBand& b : aBands)
        if (b.end < b.start || bandsHolding(aBands, b.start) != 1 ||
            bandsHolding(aBands, b.end) != 1)
            return u"时间断设置错误请检测!"_s;
    return {};
}

TStartEdit StartTyped(int aStart, int aEnd)
{
    if (aEnd == 0)
        return {aStart + 60, {}};
    if (aEnd < aStart)
        return {std::nullopt, u"开始时段必须小于结束时段！"_s};
    return {};
}

QString EndRefusal(int aStart, int aEnd)
{
    return aEnd < aStart ? u"结束时段不能小于开始时段"_s : QString();
}

const QStringList& SchemeKinds()
{
    static const QStringList kinds{u"茶水提醒"_s, u"打扫提醒"_s, u"催单提醒"_s};
    return kinds;
}

QString SchemeKindName(int aKind)
{
    // value() gives an empty string for an index outside the list.
    return SchemeKinds().value(aKind);
}

QString NoteKindName(int aKind)
{
    switch (aKind) {
    case 0:
        return u"加茶水"_s;
    case 1:
        return u"卫生检查"_s;
    default:
        return {};
    }
}

std::optional<QString> QuotedRooms(const QStringList& aRoomIDs)
{
    QStringList quoted;
    for (const QString& id : aRoomIDs) {
        if (id.contains(u'\''))
            return std::nullopt;
        quoted << u'\'' + id + u'\'';
    }
    return quoted.join(u',');
}

QStringList RoomsOf(const QString& aStored)
{
    QStringList out;
    for (const QString& part : aStored.split(u',', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        // One malformed part empties the whole answer, not just that entry.
        if (t.size() < 2 || !t.startsWith(u'\'') || !t.endsWith(u'\''))
            return {};
        out << t.mid(1, t.size() - 2);
    }
    return out;
}

std::pair<QDateTime, QDateTime> QueueDay(QTime aStart, QTime aEnd, const QDateTime& aNow)
{
    // Equal times count as past midnight, a day of 24 hours. For 18:00 to 02:00, 01:00 on the 5th
    // gives the 4th 18:00 to the 5th 02:00; 03:00 gives the 5th 18:00 to the 6th 02:00.
    const bool pastMidnight = aStart >= aEnd;
    QDate base = aNow.date();
    if (pastMidnight && aNow.time() <= aEnd)
        base = base.addDays(-1);
    return {QDateTime(base, aStart), QDateTime(pastMidnight ? base.addDays(1) : base, aEnd)};
}

} // namespace RoomSetupRules
