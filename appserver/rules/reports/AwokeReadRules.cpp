// The reads behind the main window's reminder counters, one per kind of record. Each answers
// the rows (or the number) of its kind that need attention now; the station only counts them.

#include "BillStore.h"
#include "MasterDataRule.h"
#include "MemberReads.h"
#include "Rules.h"
#include "ServerTables.h"
#include "TimeKeeping.h"

#include "core/ServerContext.h"
#include "methods/ArrearageRuleMethods.h"
#include "methods/CardChangeRuleMethods.h"
#include "methods/ClientPromotionRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/ClientVisitRuleMethods.h"
#include "methods/DyeBurnRuleMethods.h"
#include "methods/ExpensesRuleMethods.h"
#include "methods/MemberIdeaRuleMethods.h"
#include "methods/StorageRuleMethods.h"
#include "methods/TalkRuleMethods.h"
#include "methods/WorkerDimissionRuleMethods.h"
#include "methods/WorkerLeaveRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace awoke_read_rules {
namespace {

// A day given as "yyyy-MM-dd" (a time after it is allowed and dropped).
QDate awDay(const QString& aText)
{
    // The false flag asks for the start bound, and date() then cuts it down to the day, so
    // "2024-05-01 18:30" and "2024-05-01" give the same value here.
    return BillStore::dateBound(aText, false).date();
}

// Turns the text of a range's end into a bind for a date-time column. aEnd chooses the bound:
// callers pass false for the ">=" side and true for the "<=" side, and swapping them would change
// which rows at the edges are found.
QVariant awTime(Store& s, const QString& aText, bool aEnd)
{
    return storeValue(s.driver(),
                      OleVariant(TDateTime::fromDateTime(BillStore::dateBound(aText, aEnd))),
                      CatalogueFieldType::DateTime);
}

// The bind for a Date column, as awTime is for a DateTime one. The column type decides the stored
// form, so a comparison has to use the helper that matches the column.
QVariant awDateValue(Store& s, const QDate& aDay)
{
    return storeValue(s.driver(), OleVariant(TDateTime::fromDate(aDay)), CatalogueFieldType::Date);
}

// A date column as read: a QDate (PostgreSQL) or its text (SQLite).
QDate awDateOf(const QVariant& aValue)
{
    // A null column becomes an invalid QDate. The range tests count that as no match, and other
    // callers check isValid() themselves.
    if (aValue.isNull())
        return {};
    if (aValue.typeId() == QMetaType::QDate)
        return aValue.toDate();
    if (aValue.typeId() == QMetaType::QDateTime)
        return aValue.toDateTime().date();
    // Only the first ten characters are parsed, so "2024-03-05 10:20:00" reads as 2024-03-05. Text
    // in another form gives an invalid date, not an error.
    return QDate::fromString(aValue.toString().left(10), u"yyyy-MM-dd"_s);
}

// A month-day "MMDD" as a day of the leap year 2000; invalid when it is none.
QDate awMonthDay(const QString& aText)
{
    // Exactly four characters must remain after trimming, so "305" is refused and "0305" is 5
    // March.
    const QString t = aText.trimmed();
    if (t.size() != 4)
        return {};
    // toInt() gives 0 for text that is no number, and a month or day of 0 makes the QDate invalid,
    // so letters need no check of their own. The leap year lets "0229" through.
    return QDate(2000, t.left(2).toInt(), t.mid(2).toInt());
}

// Whether the month and day of aDay lie in the range of two month-days, both ends included.
// A range whose end comes before its start runs over the turn of the year; one whose end is
// the day before its start (a look-ahead of no days) holds no day.
bool awInMonthDays(const QDate& aDay, const QString& aStart, const QString& aEnd)
{
    // This test comes before the range is parsed, so a row without a date is passed over, and a
    // malformed range throws only once a row with a valid date is reached.
    if (!aDay.isValid())
        return false;
    const QDate start = awMonthDay(aStart);
    const QDate end = awMonthDay(aEnd);
    if (!start.isValid() || !end.isValid())
        throw EConvertError(u"日期格式错误: "_s + aStart.left(10) + u" "_s + aEnd.left(10));
    // Moving the day into 2000 puts it in the same year as both ends, so plain QDate comparison
    // works. 29 February stays valid there.
    const QDate day(2000, aDay.month(), aDay.day());
    if (start <= end)
        return start <= day && day <= end;
    // With start "0310" and end "0309" the range is empty, not nearly a whole year. The second
    // test covers "0301" with "0228": the day before 1 March is 29 February in 2000 but 28
    // February in a common year.
    if (start.addDays(-1) == end || (start == QDate(2000, 3, 1) && end == QDate(2000, 2, 28)))
        return false;
    // For "1228" to "0103", 30 December passes the first test and 2 January the second, while 15
    // June fails both. The empty case must be ruled out before this line, or it would match nearly
    // every day.
    return day >= start || day <= end;
}

// A range of month-days parsed once, for the scans over every member: a stored date's month
// and day are read straight from its text, without a date parse per row.
class AwMonthDays
{
public:
    // Parses and checks the range up front, so a malformed month-day throws here even if no member
    // is ever read. It must follow the same rules as awInMonthDays, since counts use this class
    // and some lists use that function.
    AwMonthDays(const QString& aStart, const QString& aEnd)
    {
        const QDate start = awMonthDay(aStart);
        const QDate end = awMonthDay(aEnd);
        if (!start.isValid() || !end.isValid())
            throw EConvertError(u"日期格式错误: "_s + aStart.left(10) + u" "_s + aEnd.left(10));
        // Month times 100 plus day keeps calendar order in a plain integer: 5 March is 305 and 28
        // December is 1228.
        m_start = start.month() * 100 + start.day();
        m_end = end.month() * 100 + end.day();
        m_wraps = start > end;
        m_none = m_wraps && (start.addDays(-1) == end ||
                             (start == QDate(2000, 3, 1) && end == QDate(2000, 2, 28)));
    }
    // Serves values already taken out as a QVariant, and is the fallback of the row overload
    // below.
    bool contains(const QVariant& aStored) const { return holds(monthDay(aStored)); }
    // The cell of a forward read: SQLite's text bytes read in place.
    bool contains(const RowReader& aRow, int aColumn) const
    {
        // Null is settled first, so the text checks below only see cells that hold a value.
        if (aRow.kind(aColumn) == RowReader::Kind::Null)
            return false;
        const QByteArrayView t = aRow.utf8(aColumn);
        // The size is tested before any position is read, and the two dashes confirm the layout in
        // which positions 5, 6, 8 and 9 hold month and day.
        if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
            const auto digit = [&](int i) {
                // A character that is no digit counts as -100, which drives the sum below 1
                // whichever place it stands in: "1x" gives 10 - 100 = -90. The range check below
                // then refuses it.
                return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -100;
            };
            const int m = digit(5) * 10 + digit(6);
            const int d = digit(8) * 10 + digit(9);
            if (m >= 1 && m <= 12 && d >= 1 && d <= 31)
                return holds(m * 100 + d);
        }
        // Bytes that do not look like such a date go through the QVariant, which also handles
        // native date types and yields no match when no date can be made of them.
        return contains(aRow.value(aColumn));
    }

private:
    // The test shared by both contains() overloads, on a month-day number or -1 for "no date".
    bool holds(int aMonthDay) const
    {
        // The -1 has to be refused before the comparisons: in a range over the turn of the year it
        // would satisfy "<= m_end" and count every member without a birthday.
        if (aMonthDay < 0 || m_none)
            return false;
        // A wrapping range needs only one of its two comparisons to hold, an ordinary one needs
        // both. From 305 to 311, 308 is inside and 312 is not.
        return m_wraps ? (aMonthDay >= m_start || aMonthDay <= m_end)
                       : (m_start <= aMonthDay && aMonthDay <= m_end);
    }
    // Reduces a stored value to its month-day number, or to -1 when it holds no usable date.
    // "1990-03-08" gives 308; the year plays no part.
    static int monthDay(const QVariant& aValue)
    {
        if (aValue.isNull())
            return -1;
        if (aValue.typeId() == QMetaType::QString) {
            const QString t = aValue.toString();
            if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-') {
                const auto digit = [&](int i) { return t.at(i).digitValue(); };
                const int m = digit(5) * 10 + digit(6);
                const int d = digit(8) * 10 + digit(9);
                if (m >= 1 && m <= 12 && d >= 1 && d <= 31)
                    return m * 100 + d;
            }
        }
        // Native dates, and text that the quick path did not accept, take the slower general
        // conversion.
        const QDate day = awDateOf(aValue);
        return day.isValid() ? day.month() * 100 + day.day() : -1;
    }
    // Both ends are month-day numbers and belong to the range. The constructor sets them once and
    // they stay unchanged for the whole scan.
    int m_start = 0;
    int m_end = 0;
    // True when the start comes after the end in the calendar, which includes the empty ranges;
    // m_none must therefore be tested before this flag is used.
    bool m_wraps = false;
    // Marks the look-ahead of no days. It keeps holds() from treating such a range as one that
    // runs over the turn of the year.
    bool m_none = false;
};

// Runs a statement whose first column is a number and answers the first row's value, or 0 when no
// row comes back.
int awCount(ServerContext& ctx, const QString& aSql, const QVariantList& aBinds)
{
    QSqlQuery q = ctx.store.exec(aSql, aBinds);
    return q.next() ? q.value(0).toInt() : 0;
}

// Answers the matching rows of a table with the table's full server field list. The placeholders
// of aWhere are filled from aBinds by position, so both must be built in the same order.
OleVariant awTableRows(ServerContext& ctx, const QString& aTable, const QString& aWhere,
                       const QVariantList& aBinds)
{
    return layoutPacket(ctx.store.database(), aTable, serverTableFields(aTable),
                                            aWhere, aBinds);
}

// Does the same for a named data set layout, so the packet carries the fields of that layout and
// not those of a bare table.
OleVariant awLayoutRows(ServerContext& ctx, const QString& aDataSet, const QString& aWhere,
                        const QVariantList& aBinds)
{
    return layoutPacket(
        ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, aDataSet), aWhere, aBinds);
}

// Rows of a table whose date column falls in a range of month-days.
OleVariant awMonthDayRows(LayoutRows aRows, const QString& aDateField, const QString& aStart,
                          const QString& aEnd)
{
    // The range test runs here and not in SQL, because it ignores the year and may run over the
    // turn of the year. The caller's select therefore reads every row that its own condition
    // allows.
    int at = -1;
    for (int i = 0; i < aRows.fields.size(); ++i)
        if (aRows.fields.at(i)->name.compare(aDateField, Qt::CaseInsensitive) == 0)
            at = i;
    // A missing date column raises an error, since an empty answer would look like "nothing due".
    if (at < 0)
        throw EDatabaseError(u"缺少字段: "_s + aDateField);
    QList<QVariantList> kept;
    // as_const keeps the range-for from detaching, and so copying, the shared list.
    for (const QVariantList& row : std::as_const(aRows.rows))
        if (awInMonthDays(awDateOf(row.at(at)), aStart, aEnd))
            kept << row;
    // Only the rows are replaced. The fields stay, so a result with no matches still describes its
    // columns.
    aRows.rows = kept;
    return layoutPacket(aRows);
}

// People (members or workers) with a birthday in the solar or the lunar range of month-days.
int awBirthdays(ServerContext& ctx, const QString& aTable, const QString& aWhere,
                QVariantList aBinds, const QString& aStart, const QString& aEnd,
                const QString& aLunarStart, const QString& aLunarEnd)
{
    // Both ranges are parsed before the query runs, so a malformed one stops the call without a
    // read.
    const AwMonthDays solar(aStart, aEnd);
    const AwMonthDays lunar(aLunarStart, aLunarEnd);
    // aTable and aWhere become part of the SQL text as they are, so values from the caller belong
    // in aBinds. The column order matters: 0 is the solar date and 1 the lunar one.
    RowReader q(ctx.store.database(),
                u"SELECT F_BORNDATE, F_LUNARYBORNDATE FROM "_s + aTable + u" WHERE "_s + aWhere,
                aBinds, aTable);
    int count = 0;
    while (q.next()) {
        // One test with "or" counts a person once even when both birthdays fall in their ranges.
        if (solar.contains(q, 0) || lunar.contains(q, 1))
            ++count;
    }
    return count;
}

// The F_STATE value that takes a worker out of the reminders. The queries also test for NULL,
// because "F_STATE <> ?" is not true for a null state and would drop workers who have none.
const QString kDeparted = u"离职"_s;

// TClientRule --------------------------------------------------------------------------------

int GetAWokeVBirthDayAwokeCount(ServerContext& ctx, const QString& aStartMmDd,
                                const QString& aEndMmDd, const QString& aLunaryStartMmDd,
                                const QString& aLunaryEndMmDd, const QString& aShopID)
{
    // Counts members, while GetVBirthDayAwokeCount further down counts workers. shops() gives the
    // shop condition and puts its values into binds, so it has to be called before binds is handed
    // on.
    QVariantList binds;
    const QString where =
        MemberReads::shops(TClientRule::GetAWokeVBirthDayAwokeCount, u"F_SHOPID"_s, aShopID, binds);
    return awBirthdays(ctx, u"T_CLIENT"_s, where, binds, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                       aLunaryEndMmDd);
}

int GetRizivNotComeDaysByClientCount(ServerContext& ctx, const QString& aLastStartDate,
                                     const QString& aLastEndDate, const QString& aShopID)
{
    // The two date binds come first because their placeholders precede the shop condition in the
    // SQL. Members with a null F_LASTDATE satisfy neither comparison and are not counted.
    QVariantList binds{awTime(ctx.store, aLastStartDate, false),
                       awTime(ctx.store, aLastEndDate, true)};
    const QString shops = MemberReads::shops(TClientRule::GetRizivNotComeDaysByClientCount,
                                             u"F_SHOPID"_s, aShopID, binds);
    return awCount(
        ctx,
        u"SELECT COUNT(*) FROM T_CLIENT WHERE F_LASTDATE >= ? AND F_LASTDATE <= ? AND "_s + shops,
        binds);
}

OleVariant GetAwokeClientMaturebyDate(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate)
{
    // Both days are included. No shop condition is applied, so the answer covers the members of
    // all shops.
    return awLayoutRows(
        ctx, u"cdsClient"_s, u"F_ENDDATE >= ? AND F_ENDDATE <= ?"_s,
        {awDateValue(ctx.store, awDay(aStartDate)), awDateValue(ctx.store, awDay(aEndDate))});
}

OleVariant GetAwokeCommemoratebyDate(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate)
{
    // Despite their names, the two dates must be month-days such as "0501", because awMonthDayRows
    // hands them to awMonthDay. A full "2024-05-01" would raise the date format error.
    return awMonthDayRows(LayoutQuery::select(ctx.store.database(), u"T_COMMEMORATE"_s,
                                              serverTableFields(u"T_COMMEMORATE"_s)),
                          u"F_DATE"_s, aStartDate, aEndDate);
}

// Members with aConsumeCount bills or more between the two days.
OleVariant GetAwokeVByBetweenDate(ServerContext& ctx, const QString& aShopId,
                                  const QString& aStartDate, const QString& aEndDate,
                                  int aConsumeCount)
{
    // Static because the row set below keeps pointers to these two entries, not copies.
    static const CatalogueField fields[] = {
        {.name = u"F_CLIENTID"_s, .size = 20},
        {.name = u"F_CONSUMECOUNT"_s, .type = CatalogueFieldType::Integer},
    };
    QVariantList binds{awTime(ctx.store, aStartDate, false), awTime(ctx.store, aEndDate, true)};
    const QString shops =
        MemberReads::shops(TClientRule::GetAwokeVByBetweenDate, u"F_SHOPID"_s, aShopId, binds);
    // Appended after the shop condition because the HAVING placeholder is the last one in the
    // statement.
    binds << aConsumeCount;
    // Bills without a member number are left out, or they would form a group of their own. With
    // aConsumeCount 3, a member with exactly three bills is listed and one with two is not.
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_CLIENTID, COUNT(*) FROM T_CHECKOUT WHERE F_DATETIME >= ? AND F_DATETIME <= ? "
        u"AND "_s +
            shops +
            u" AND F_CLIENTID IS NOT NULL AND F_CLIENTID <> '' GROUP BY F_CLIENTID "
            u"HAVING COUNT(*) >= ? ORDER BY F_CLIENTID"_s,
        binds);
    LayoutRows rows;
    rows.object = u"T_CHECKOUT"_s;
    // The order of the fields must match the order of the values added to each row below.
    rows.fields = {&fields[0], &fields[1]};
    rows.driver = &ctx.store.driver();
    while (q.next())
        rows.rows << QVariantList{q.value(0).toString(), q.value(1).toInt()};
    return layoutPacket(rows);
}

// The members of the shops with a birthday in the solar or the lunar range, as view rows.
// The two dates of every member are scanned first (a narrow read); only the members whose
// birthday falls in the range are read as view rows, in runs of ids, so that a chain of
// many members answers a week's list quickly.
OleVariant GetVBirthDayAwoke(ServerContext& ctx, const QString& aStartMmDd, const QString& aEndMmDd,
                             const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                             const QString& aShopID)
{
    QVariantList binds;
    const QString where =
        MemberReads::shops(TClientRule::GetVBirthDayAwoke, u"F_SHOPID"_s, aShopID, binds);
    QStringList matched;
    {
        // The block ends the reader's life before the view rows are read. The column numbers are
        // one higher than in awBirthdays because F_ID comes first here.
        const AwMonthDays solar(aStartMmDd, aEndMmDd);
        const AwMonthDays lunar(aLunaryStartMmDd, aLunaryEndMmDd);
        RowReader q(ctx.store.database(),
                    u"SELECT F_ID, F_BORNDATE, F_LUNARYBORNDATE FROM T_CLIENT WHERE "_s + where,
                    binds, u"T_CLIENT"_s);
        while (q.next())
            if (solar.contains(q, 1) || lunar.contains(q, 2))
                matched << q.value(0).toString();
    }
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsVClient"_s);
    // A condition that is never true fetches the layout's fields without rows, so the packet is
    // complete even when nobody matched.
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), layout, u"1 = 0"_s);
    // Limits the binds of one statement. With 12000 matches the loop reads runs of 5000, 5000 and
    // 2000 ids.
    constexpr int kRun = 5000;
    for (int at = 0; at < matched.size(); at += kRun) {
        QVariantList ids;
        // mid() stops at the end of the list, so the last run may be shorter. ids is filled along
        // with the marks and has to be new for each run.
        const QString in = BillStore::marks(matched.mid(at, kRun), ids);
        LayoutRows run =
            LayoutQuery::select(ctx.store.database(), layout, u"F_ID IN ("_s + in + u")"_s, ids);
        rows.rows << run.rows;
    }
    // -1 means that the layout has no such column; the step that needs it is then skipped.
    int id = -1;
    int password = -1;
    for (int i = 0; i < rows.fields.size(); ++i) {
        const QString& name = rows.fields.at(i)->name;
        if (name.compare(u"F_ID"_s, Qt::CaseInsensitive) == 0)
            id = i;
        else if (name.compare(u"F_PASSWORD"_s, Qt::CaseInsensitive) == 0)
            password = i;
    }
    // In card-number order, as one read gives them.
    if (id >= 0)
        std::sort(rows.rows.begin(), rows.rows.end(),
                  [id](const QVariantList& x, const QVariantList& y) {
                      // Needed because the runs are simply joined together. The numbers are
                      // compared as text, so "10" comes before "9".
                      return x.at(id).toString() < y.at(id).toString();
                  });
    // The password value is blanked before the packet is built, while the column stays so that the
    // rows still fit the field list.
    for (QVariantList& row : rows.rows)
        if (password >= 0)
            row[password] = QVariant();
    return layoutPacket(rows);
}

int GetClientBirthDayAwokeCount(ServerContext& ctx, const QString& aStartMmDd,
                                const QString& aEndMmDd, const QString& aLunaryStartMmDd,
                                const QString& aLunaryEndMmDd, const QString& aShopID)
{
    return GetAWokeVBirthDayAwokeCount(ctx, aStartMmDd, aEndMmDd, aLunaryStartMmDd, aLunaryEndMmDd,
                                       aShopID);
}

// Members whose last visit lies in the range, with the days since then (F_NotComeDays).
OleVariant GetNotComeDaysByClient(ServerContext& ctx, const QString& aLastStartDate,
                                  const QString& aLastEndDate, const QString& aShopID)
{
    // Uses the same date bounds as GetRizivNotComeDaysByClientCount, so the list and the number
    // should be changed together.
    QVariantList binds{awTime(ctx.store, aLastStartDate, false),
                       awTime(ctx.store, aLastEndDate, true)};
    const QString shops =
        MemberReads::shops(TClientRule::GetNotComeDaysByClient, u"F_SHOPID"_s, aShopID, binds);
    LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsVClient"_s),
        u"F_LASTDATE >= ? AND F_LASTDATE <= ? AND "_s + shops, binds, u"F_LASTDATE, F_ID"_s);
    int last = -1;
    int days = -1;
    int password = -1;
    for (int i = 0; i < rows.fields.size(); ++i) {
        const QString& name = rows.fields.at(i)->name;
        if (name.compare(u"F_LASTDATE"_s, Qt::CaseInsensitive) == 0)
            last = i;
        else if (name.compare(u"F_NotComeDays"_s, Qt::CaseInsensitive) == 0)
            days = i;
        else if (name.compare(u"F_PASSWORD"_s, Qt::CaseInsensitive) == 0)
            password = i;
    }
    // Read once, so that all rows are measured against the same day even when the call runs past
    // midnight.
    const QDate today = Clock::currentDate();
    for (QVariantList& row : rows.rows) {
        if (days >= 0 && last >= 0) {
            // Whole calendar days are counted and the time of the visit is dropped: a last visit
            // on 1 March read on 31 March gives 30, and a visit today gives 0.
            const QDate visited = awDateOf(row.at(last));
            row[days] = visited.isValid() ? QVariant(int(visited.daysTo(today))) : QVariant();
        }
        if (password >= 0)
            row[password] = QVariant();
    }
    return layoutPacket(rows);
}

int GetNotComeDaysByClientCount(ServerContext& ctx, const QString& aLastStartDate,
                                const QString& aLastEndDate, const QString& aShopID)
{
    // Both registered counts share one query; the shop condition is therefore built with the other
    // method's RpcMethodInfo.
    return GetRizivNotComeDaysByClientCount(ctx, aLastStartDate, aLastEndDate, aShopID);
}

// The reminder window greets the member: each row carries his name and the mobile the
// greeting goes to (F_CLIENTNAME, F_TELEPHONE), which the date record itself does not hold.
OleVariant GetCommemoratebyDate(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate)
{
    // Static because rows.fields takes pointers to these entries alongside those of the table.
    static const CatalogueField extra[] = {
        {.name = u"F_CLIENTNAME"_s, .size = 20},
        {.name = u"F_TELEPHONE"_s, .size = 30},
    };
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_COMMEMORATE"_s,
                                          serverTableFields(u"T_COMMEMORATE"_s));
    int date = -1;
    int client = -1;
    for (int i = 0; i < rows.fields.size(); ++i) {
        if (rows.fields.at(i)->name.compare(u"F_DATE"_s, Qt::CaseInsensitive) == 0)
            date = i;
        else if (rows.fields.at(i)->name.compare(u"F_CLIENTID"_s, Qt::CaseInsensitive) == 0)
            client = i;
    }
    // Both columns are needed for each row, so their absence is reported before any member is
    // looked up.
    if (date < 0 || client < 0)
        throw EDatabaseError(u"缺少字段: F_DATE, F_CLIENTID"_s);
    // The two fields go at the end, so every kept row must gain exactly two values, name first and
    // number second.
    rows.fields << &extra[0] << &extra[1];
    QList<QVariantList> kept;
    for (QVariantList& row : rows.rows) {
        // The range is tested first so that the member query, which runs once per row, is spent
        // only on rows that will be answered. The range ends are month-days here too.
        if (!awInMonthDays(awDateOf(row.at(date)), aStartDate, aEndDate))
            continue;
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_NAME, F_MOVETEL, F_TELEPHONE FROM T_CLIENT WHERE F_ID = ?"_s,
                           {row.at(client)});
        if (q.next()) {
            const QString mobile = q.value(1).toString().trimmed();
            // The mobile number wins if anything is left after trimming; otherwise the other
            // telephone column is sent as stored, even when it is null.
            row << q.value(0) << (mobile.isEmpty() ? q.value(2) : QVariant(mobile));
        } else {
            // A date record whose member no longer exists is still listed. The two nulls keep its
            // width equal to the field list.
            row << QVariant() << QVariant();
        }
        kept << row;
    }
    rows.rows = kept;
    return layoutPacket(rows);
}

OleVariant GetClientMaturebyDate(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate)
{
    // Applies the condition of GetAwokeClientMaturebyDate to the member view, so a change to the
    // bounds belongs in both.
    return awLayoutRows(
        ctx, u"cdsVClient"_s, u"F_ENDDATE >= ? AND F_ENDDATE <= ?"_s,
        {awDateValue(ctx.store, awDay(aStartDate)), awDateValue(ctx.store, awDay(aEndDate))});
}

// TWorkerRule --------------------------------------------------------------------------------

OleVariant GetAwokeWorkerCommemoratebyDate(ServerContext& ctx, const QString& aStartDate,
                                           const QString& aEndDate, const QString& aShopID)
{
    // The shop condition narrows the read in SQL, then the month-day filter runs over what is
    // left. The two dates are month-days, as in the member version.
    QVariantList binds;
    const QString where = MemberReads::shops(TWorkerRule::GetAwokeWorkerCommemoratebyDate,
                                             u"F_SHOPID"_s, aShopID, binds);
    return awMonthDayRows(LayoutQuery::select(ctx.store.database(), u"T_WORKERCOMMEMORATE"_s,
                                              serverTableFields(u"T_WORKERCOMMEMORATE"_s), where,
                                              binds),
                          u"F_DATE"_s, aStartDate, aEndDate);
}

// Workers of the shop who joined in this month of an earlier year.
int GetWorkerYearCountByShopId(ServerContext& ctx, const QString& aID)
{
    // The state bind goes in before shops() is called, because its placeholder stands first in the
    // statement.
    QVariantList binds{kDeparted};
    const QString shops =
        MemberReads::shops(TWorkerRule::GetWorkerYearCountByShopId, u"F_SHOPID"_s, aID, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_JOINDATE FROM T_WORKER WHERE (F_STATE IS NULL OR F_STATE <> ?) AND "_s + shops,
        binds);
    const QDate today = Clock::currentDate();
    int count = 0;
    while (q.next()) {
        const QDate joined = awDateOf(q.value(0));
        // Only the month has to match, so on 20 May 2024 a worker who joined on 31 May 2020 counts
        // already. One who joined on 2 May 2024 does not, as no year has passed.
        if (joined.isValid() && joined.month() == today.month() && joined.year() < today.year())
            ++count;
    }
    return count;
}

int GetVBirthDayAwokeCount(ServerContext& ctx, const QString& aStartMmDd, const QString& aEndMmDd,
                           const QString& aLunaryStartMmDd, const QString& aLunaryEndMmDd,
                           const QString& aShopID)
{
    // Workers who have left are excluded here, through the first bind; awBirthdays itself knows
    // nothing of states.
    QVariantList binds{kDeparted};
    const QString where =
        u"(F_STATE IS NULL OR F_STATE <> ?) AND "_s +
        MemberReads::shops(TWorkerRule::GetVBirthDayAwokeCount, u"F_SHOPID"_s, aShopID, binds);
    return awBirthdays(ctx, u"T_WORKER"_s, where, binds, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                       aLunaryEndMmDd);
}

// The workers the count above counts, with their shop's fields.
OleVariant GetWorkerBirthDayAwoke(ServerContext& ctx, const QString& aStartMmDd,
                                  const QString& aEndMmDd, const QString& aLunaryStartMmDd,
                                  const QString& aLunaryEndMmDd, const QString& aShopID)
{
    // The condition has to stay the same as in GetVBirthDayAwokeCount, or the counter and the list
    // would disagree.
    QVariantList binds{kDeparted};
    const QString where =
        u"(F_STATE IS NULL OR F_STATE <> ?) AND "_s +
        MemberReads::shops(TWorkerRule::GetVBirthDayAwoke, u"F_SHOPID"_s, aShopID, binds);
    // The select list is built from these fields, so position i in the vector is also column i of
    // the query. The lookups and the row copy below rely on that.
    const std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_WORKER"_s);
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + TimeKeeping::columnList(fields) +
                                     u" FROM T_WORKER WHERE "_s + where + u" ORDER BY F_ID"_s,
                                 binds);
    int born = -1, lunar = -1;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(u"F_BORNDATE"_s, Qt::CaseInsensitive) == 0)
            born = int(i);
        if (fields[i].name.compare(u"F_LUNARYBORNDATE"_s, Qt::CaseInsensitive) == 0)
            lunar = int(i);
    }
    QList<QVariantList> rows;
    while (q.next()) {
        // A worker is skipped only when neither birthday matches. The ranges are parsed anew for
        // each row, which AwMonthDays avoids in the member scans.
        if (!awInMonthDays(awDateOf(q.value(born)), aStartMmDd, aEndMmDd) &&
            !awInMonthDays(awDateOf(q.value(lunar)), aLunaryStartMmDd, aLunaryEndMmDd))
            continue;
        QVariantList row;
        for (size_t i = 0; i < fields.size(); ++i)
            row << q.value(int(i));
        rows << row;
    }
    // The span only refers to the vector, which must live until the packet is built.
    return rowsPacket(ctx.store.driver(), std::span<const CatalogueField>(fields), rows);
}

// The other classes -----------------------------------------------------------------------

// The recharge promotions that wait to be completed are kept by the online platform; this
// server holds none.
int GetRizivPromotion(ServerContext&, const QString&)
{
    // The method stays registered, so the station's call is answered with a plain zero.
    return 0;
}

// Talks not done whose date comes within aDay days (or has passed): the reminder counter's
// rows and the talk browser's reminder filter alike.
OleVariant talksDue(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShopID,
                    int aDay)
{
    // On 10 May with aDay 3 the limit is 13 May. There is no lower bound, so an overdue talk stays
    // listed until it is marked done. A null F_ISCOMMIT counts as not done.
    QVariantList binds{awDateValue(ctx.store, Clock::currentDate().addDays(aDay))};
    const QString shops = MemberReads::shops(aMethod, u"F_SHOPID"_s, aShopID, binds);
    return awTableRows(ctx, u"T_TALK"_s,
                       u"(F_ISCOMMIT IS NULL OR F_ISCOMMIT = 0) AND F_TALKDATE <= ? AND "_s + shops,
                       binds);
}

// Expenses not done whose handling date comes within aDay days (or has passed): the
// reminder counter's rows and the expense browser's reminder filter alike.
OleVariant expensesDue(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShopID,
                       int aDay)
{
    // With aDay 0 the limit is today. An expense without a handling date never satisfies the
    // comparison and is not listed.
    QVariantList binds{awDateValue(ctx.store, Clock::currentDate().addDays(aDay))};
    const QString shops = MemberReads::shops(aMethod, u"F_SHOPID"_s, aShopID, binds);
    return awTableRows(
        ctx, u"T_EXPENSES"_s,
        u"(F_ISCOMPLETE IS NULL OR F_ISCOMPLETE = 0) AND F_TRANSACTDATE <= ? AND "_s + shops,
        binds);
}

OleVariant GetAwokeDataByAwoke(ServerContext& ctx, const QString& aShopID, int aDay)
{
    // The wrappers exist to pass their own RpcMethodInfo, from which shops() builds the shop
    // condition; the date rule is shared.
    return talksDue(ctx, TTalkRule::GetAwokeDataByAwoke, aShopID, aDay);
}

// Carries a prefix because TTalkRule and TExpensesRule both have a GetDataByAwoke with the same
// parameters, and two such functions could not share a name here.
OleVariant TalkGetDataByAwoke(ServerContext& ctx, const QString& aShopID, int aDay)
{
    return talksDue(ctx, TTalkRule::GetDataByAwoke, aShopID, aDay);
}

OleVariant GetRizivDataByAwoke(ServerContext& ctx, const QString& aShopID, int aDay)
{
    return expensesDue(ctx, TExpensesRule::GetRizivDataByAwoke, aShopID, aDay);
}

OleVariant ExpensesGetDataByAwoke(ServerContext& ctx, const QString& aShopID, int aDay)
{
    return expensesDue(ctx, TExpensesRule::GetDataByAwoke, aShopID, aDay);
}

// Return visits whose next contact is that day.
OleVariant GetAwokeVByNextDateShopID(ServerContext& ctx, const QString& aDate,
                                     const QString& aShopID)
{
    // The column is compared for equality, so the bind must be a pure day; a time in aDate is
    // dropped first.
    QVariantList binds{awDateValue(ctx.store, awDay(aDate))};
    const QString shops = MemberReads::shops(TClientVisitRule::GetAwokeVByNextDateShopID,
                                             u"F_SHOPID"_s, aShopID, binds);
    return awLayoutRows(ctx, u"cdsVClientVisit"_s, u"F_NEXTCONTECTDATE = ? AND "_s + shops, binds);
}

// Data cards whose birthday falls between the month-days of the two days.
OleVariant GetRizivByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    const QString where =
        MemberReads::shops(TDyeBurnRule::GetRizivByBetweenDate, u"F_SHOPID"_s, aShopID, binds);
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsDyeBurn"_s);
    // The days arrive in full and are cut to month-days: 2024-12-28 and 2025-01-03 become "1228"
    // and "0103", which the filter reads as a range over the turn of the year.
    return awMonthDayRows(LayoutQuery::select(ctx.store.database(), layout, where, binds),
                          u"F_BORNDATE"_s, awDay(aStartDate).toString(u"MMdd"_s),
                          awDay(aEndDate).toString(u"MMdd"_s));
}

OleVariant GetDimissionBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate)
{
    // Both days are included and no shop condition is applied.
    return awTableRows(
        ctx, u"T_DIMISSION"_s, u"F_DATE >= ? AND F_DATE <= ?"_s,
        {awDateValue(ctx.store, awDay(aStartDate)), awDateValue(ctx.store, awDay(aEndDate))});
}

// Stock rows of the month whose balance has run out.
OleVariant GetRizivStorageMonth(ServerContext& ctx, const QString& aMonth, const QString& aShopID)
{
    // The month is compared as the text that came in, so it must be written exactly as F_MONTH
    // stores it.
    QVariantList binds{aMonth};
    const QString shops =
        MemberReads::shops(TStorageRule::GetRizivStorageMonth, u"F_SHOPID"_s, aShopID, binds);
    // An initial 5 plus 10 in minus 15 out leaves 0, so that row is listed. COALESCE is needed
    // because one null among the five columns would make the whole sum null and drop the row.
    return awLayoutRows(ctx, u"cdsStorage"_s,
                        u"F_MONTH = ? AND "_s + shops +
                            u" AND (COALESCE(F_INITIAL, 0) + COALESCE(F_IN, 0) - COALESCE(F_OUT, 0)"
                            u" + COALESCE(F_ADJUST, 0) + COALESCE(F_ATTEMPER, 0)) <= 0"_s,
                        binds);
}

// Open leave of the shop that ends from now to the end of the day aDay days on.
OleVariant GetAwokeLeaveAwokeByDay(ServerContext& ctx, int aDay, const QString& aShopID)
{
    // Taken once, so that both bounds come from the same moment.
    const QDateTime now = Clock::currentDateTime();
    // The last millisecond of the day is used so that leave ending in the evening still counts.
    // With aDay 0 the range runs from now to the end of today.
    const QDateTime until(now.date().addDays(aDay), QTime(23, 59, 59, 999));
    // Stands in for awTime, which takes text, while these bounds are already date-times.
    auto at = [&](const QDateTime& t) {
        return storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(t)),
                          CatalogueFieldType::DateTime);
    };
    QVariantList binds{at(now), at(until)};
    const QString shops = MemberReads::shops(TWorkerLeaveRule::GetAwokeLeaveAwokeByDay,
                                             u"F_SHOPID"_s, aShopID, binds);
    // An empty F_ENDLEAVETIME marks the leave as open. Open leave whose F_ENDTIME has already
    // passed lies below the first bound and is not listed.
    return awTableRows(
        ctx, u"T_LEAVE"_s,
        u"F_ENDLEAVETIME IS NULL AND F_ENDTIME >= ? AND F_ENDTIME <= ? AND "_s + shops, binds);
}

// Open debts whose repayment date falls between the two days.
OleVariant GetAwokeVArrearageByShopID(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID)
{
    // The binds follow the placeholders: type, the settled state to exclude, then the two dates. A
    // debt with no state at all counts as open.
    QVariantList binds{u"欠款"_s, u"已还清"_s, awTime(ctx.store, aStartDate, false),
                       awTime(ctx.store, aEndDate, true)};
    const QString shops = MemberReads::shops(TArrearageRule::GetAwokeVArrearageByShopID,
                                             u"F_SHOPID"_s, aShopID, binds);
    return awTableRows(ctx, u"T_ARREARAGE"_s,
                       u"F_TYPE = ? AND (F_STATE IS NULL OR F_STATE <> ?) AND F_BACKDATE >= ? "
                       u"AND F_BACKDATE <= ? AND "_s +
                           shops,
                       binds);
}

// Card changes between the two days of members who had not come for aDay days or more.
OleVariant GetCardChangeBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, int aDay, const QString& aShopId)
{
    // aDay is the third bind, ahead of the shop values. With 30, a change logged at 30 days is
    // listed and one at 29 is not.
    QVariantList binds{awTime(ctx.store, aStartDate, false), awTime(ctx.store, aEndDate, true),
                       aDay};
    // This log keeps its shop in F_CURSHOPID, not in the F_SHOPID that the other reads filter by.
    const QString shops =
        MemberReads::shops(TCardChangeRule::GetAwokeBetweenDate, u"F_CURSHOPID"_s, aShopId, binds);
    return awTableRows(ctx, u"T_CARDCHANGELOG"_s,
                       u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_NotComeDays >= ? AND "_s + shops,
                       binds);
}

// Complaints of the shop between the two days that have no reply yet.
OleVariant GetAwokeByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds{awDateValue(ctx.store, awDay(aStartDate)),
                       awDateValue(ctx.store, awDay(aEndDate))};
    const QString shops =
        MemberReads::shops(TMemberIdeaRule::GetAwokeByBetweenDate, u"F_SHOPID"_s, aShopID, binds);
    // State 1 is the one that takes a complaint off the list; a null or any other state still
    // needs attention.
    return awTableRows(
        ctx, u"T_MEMBERIDEA"_s,
        u"F_DATE >= ? AND F_DATE <= ? AND (F_STATE IS NULL OR F_STATE <> 1) AND "_s + shops, binds);
}

} // namespace
} // namespace awoke_read_rules

// Ties each RPC method to the function that answers it; the functions are local to this source, so
// a new read has to be added here to be reachable. Names do not always agree across a pair:
// TClientRule's GetVBirthDayAwokeCount is answered by GetClientBirthDayAwokeCount, while the
// function called GetVBirthDayAwokeCount serves TWorkerRule.
void registerAwokeReadRules(RpcDispatcher& d)
{
    using namespace awoke_read_rules;
    ServerClass(d)
        .method(TClientRule::GetAWokeVBirthDayAwokeCount, &GetAWokeVBirthDayAwokeCount)
        .method(TClientRule::GetRizivNotComeDaysByClientCount, &GetRizivNotComeDaysByClientCount)
        .method(TClientRule::GetAwokeClientMaturebyDate, &GetAwokeClientMaturebyDate)
        .method(TClientRule::GetAwokeCommemoratebyDate, &GetAwokeCommemoratebyDate)
        .method(TClientRule::GetAwokeVByBetweenDate, &GetAwokeVByBetweenDate)
        .method(TClientRule::GetVBirthDayAwoke, &GetVBirthDayAwoke)
        .method(TClientRule::GetVBirthDayAwokeCount, &GetClientBirthDayAwokeCount)
        .method(TClientRule::GetNotComeDaysByClient, &GetNotComeDaysByClient)
        .method(TClientRule::GetNotComeDaysByClientCount, &GetNotComeDaysByClientCount)
        .method(TClientRule::GetCommemoratebyDate, &GetCommemoratebyDate)
        .method(TClientRule::GetClientMaturebyDate, &GetClientMaturebyDate)
        .method(TWorkerRule::GetAwokeWorkerCommemoratebyDate, &GetAwokeWorkerCommemoratebyDate)
        .method(TWorkerRule::GetWorkerYearCountByShopId, &GetWorkerYearCountByShopId)
        .method(TWorkerRule::GetVBirthDayAwokeCount, &GetVBirthDayAwokeCount)
        .method(TWorkerRule::GetVBirthDayAwoke, &GetWorkerBirthDayAwoke)
        .method(TClientPromotionRule::GetRizivPromotion, &GetRizivPromotion)
        .method(TTalkRule::GetAwokeDataByAwoke, &GetAwokeDataByAwoke)
        .method(TTalkRule::GetDataByAwoke, &TalkGetDataByAwoke)
        .method(TExpensesRule::GetRizivDataByAwoke, &GetRizivDataByAwoke)
        .method(TExpensesRule::GetDataByAwoke, &ExpensesGetDataByAwoke)
        .method(TClientVisitRule::GetAwokeVByNextDateShopID, &GetAwokeVByNextDateShopID)
        .method(TDyeBurnRule::GetRizivByBetweenDate, &GetRizivByBetweenDate)
        .method(TWorkerDimissionRule::GetAwokeBetweenDate, &GetDimissionBetweenDate)
        .method(TStorageRule::GetRizivStorageMonth, &GetRizivStorageMonth)
        .method(TWorkerLeaveRule::GetAwokeLeaveAwokeByDay, &GetAwokeLeaveAwokeByDay)
        .method(TArrearageRule::GetAwokeVArrearageByShopID, &GetAwokeVArrearageByShopID)
        .method(TCardChangeRule::GetAwokeBetweenDate, &GetCardChangeBetweenDate)
        .method(TMemberIdeaRule::GetAwokeByBetweenDate, &GetAwokeByBetweenDate);
}
