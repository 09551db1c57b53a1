/*
 * Answers the worker and foreman performance reports: each rule method turns its text arguments
 * into a Choice of period, shops and people, builds a select from it, reads the rows and returns
 * them as one packet. clockParts supplies the shared conditions, so the detail, summed, consumable
 * and foreman reads of clocks select their lines by the same rules. The detail reads copy rows by
 * column position, while the per-day reads add lines into DaySums, which splits them by business
 * day. The three summed clock reads also share a per-thread store, KeptSums, so one walk over the
 * lines can answer the calls that follow it. registerWorkerPerformance at the end binds the
 * methods to the dispatcher.
 */
#include "WorkerPerformance.h"

#include "BillStore.h"
#include "Rules.h"
#include "TimeKeeping.h"

#include "Exception.h"
#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "dataset/FieldValue.h"
#include "methods/MinisterRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/Store.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace WorkerPerformance {

// Reads a time of day typed as text, with blanks at the ends ignored. Empty or unreadable text
// gives an invalid QTime rather than an error, and the callers take that as "no time set":
// businessDay then keeps the calendar day and period leaves the date bound's own time alone.
QTime dayStart(const QString& aStartTime)
{
    // The patterns are tried in turn and the first that fits wins: 08:30:00 fits the first,
    // 8:30:00 the one-digit hour of the second, and 08:30 the last.
    for (const QString& f : {u"HH:mm:ss"_s, u"H:mm:ss"_s, u"HH:mm"_s}) {
        const QTime t = QTime::fromString(aStartTime.trimmed(), f);
        if (t.isValid())
            return t;
    }
    return {};
}

// Gives the day a moment is booked on when the shop's day does not begin at midnight. With a day
// start of 08:00, 02:30 on the 5th belongs to the 4th, while 08:00 on the 5th is already the 5th
// because the comparison is strict. Without a valid day start the calendar day stands.
QDate businessDay(const QDate& aDay, const QTime& aTime, const QTime& aDayStart)
{
    if (aDayStart.isValid() && aTime < aDayStart)
        return aDay.addDays(-1);
    return aDay;
}

// Reads a cell as a date and a time. The row reader's own conversion comes first; the way through
// a QVariant and storedDateTime is taken for the cells that conversion declines.
std::pair<QDate, QTime> momentAt(const RowReader& aRow, int aColumn)
{
    QDate day;
    QTime time;
    if (aRow.dateTime(aColumn, day, time))
        return {day, time};
    const QDateTime at = storedDateTime(aRow.value(aColumn));
    return {at.date(), at.time()};
}

// Builds the inclusive range of moments a report covers from the texts of two dates and two times.
// A time is laid over a date only where the date text has none of its own, recognised by the blank
// between date and time. With the 1st to the 31st and both times 08:00, the range runs from the
// 1st at 08:00 to 08:00 on the day after the 31st.
Period period(const QString& aStart, const QString& aEnd, const QString& aStartTime,
              const QString& aEndTime)
{
    const QTime startTime = dayStart(aStartTime);
    const QTime endTime = dayStart(aEndTime);
    // Shared by both ends: dateBound reads the text as the start or the end of the range, as its
    // flag says, and t then replaces the time of a bare date. A text such as a date followed by
    // 14:00 keeps its 14:00, since the trimmed text contains a blank.
    auto bound = [](const QString& text, const QTime& t, bool end) {
        QDateTime at = BillStore::dateBound(text, end);
        if (at.isValid() && t.isValid() && !text.trimmed().contains(u' '))
            at.setTime(t);
        return at;
    };
    // Both ends must be readable before anything is compared or shifted; otherwise the whole
    // report is refused with a conversion error instead of running over a half-open range.
    Period p{bound(aStart, startTime, false), bound(aEnd, endTime, true)};
    if (!p.from.isValid() || !p.to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    // The last business day of a bare end date closes after midnight.
    if (startTime.isValid() && endTime.isValid() && endTime <= startTime &&
        !aEnd.trimmed().isEmpty() && !aEnd.trimmed().contains(u' '))
        p.to = p.to.addDays(1);
    return p;
}

namespace clock_parts {

// The conditions every clock read shares: those on the bill, its line and the technician
// line, and those on the worker (alias k), each with its own values.
struct ClockParts
{
    // May name the aliases w, c and r alone: the summed selects use this text without joining the
    // worker table, so a condition on k here would break them.
    QString lineWhere;
    QVariantList lineBinds;
    // Kept apart from the line's conditions so that one read can join the workers and append this
    // text, while another runs it as a select of its own on T_WORKER. It is not empty once
    // clockParts has returned.
    QString workerWhere;
    QVariantList workerBinds;
};

// Translates a Choice into SQL text and values. Placeholders are positional, so each condition
// must append its values at the moment its text is appended, and a caller must bind lineBinds and
// workerBinds in the order in which it places the two texts. A new condition added here reaches
// the clock, summed, satisfaction, consumable and foreman reads alike.
ClockParts clockParts(Store& store, const Choice& choice)
{
    ClockParts p;
    // Counted are lines of bills that have a checkout number, with both ends of the period
    // included. Left out are lines whose worker field holds one of the words 男, 女 or 随意 (male,
    // female, any) instead of an archive number, and lines of the item StopClock.
    p.lineWhere = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND r.F_CHECKOUTID IS NOT NULL AND "
                  u"r.F_CHECKOUTID <> '' AND w.F_WORKERID NOT IN ('男', '女', '随意') AND "
                  u"c.F_GOODSID <> 'StopClock'"_s;
    p.lineBinds << TimeKeeping::at(store, choice.period.from)
                << TimeKeeping::at(store, choice.period.to);
    // The shop choice applies either to the worker's own shop or to the bill's shop, never to
    // both. Since the two live in different parts, the same shops select different lines: a worker
    // of one shop helping out in another is found by the first way under his own shop, by the
    // second under the shop of the bill.
    if (choice.byWorkerShop)
        p.workerWhere = choice.shops.condition(u"k.F_SHOPID"_s, p.workerBinds);
    else
        p.lineWhere += u" AND "_s + choice.shops.condition(u"r.F_SHOPID"_s, p.lineBinds);
    // The worker may be given by his number or by his archive number, so the same text is bound
    // twice, once for each placeholder.
    if (!choice.worker.trimmed().isEmpty()) {
        if (!p.workerWhere.isEmpty())
            p.workerWhere += u" AND "_s;
        p.workerWhere += u"(k.F_ID = ? OR k.F_ARCHIVESID = ?)"_s;
        p.workerBinds << choice.worker.trimmed() << choice.worker.trimmed();
    }
    // Callers put AND in front of this part, or WHERE in the workers' select, without looking at
    // it; a condition that is true for all rows keeps that SQL valid when neither shops nor a
    // worker restrict it.
    if (p.workerWhere.isEmpty())
        p.workerWhere = u"1 = 1"_s;
    // The foreman written on the consumption line takes precedence; the bill's foreman counts
    // where the line has NULL or an empty text. For a line with no foreman on a bill naming A, the
    // condition compares A; for a line naming B on the same bill, it compares B.
    if (!choice.foreman.trimmed().isEmpty()) {
        p.lineWhere += u" AND COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid) = ?"_s;
        p.lineBinds << choice.foreman.trimmed();
    }
    // NULL has to be let through explicitly: in SQL, NULL NOT IN (...) is not true, so without the
    // first half the lines that carry no headship would vanish as soon as one headship is left
    // out.
    if (!choice.leaveOutHeadships.isEmpty())
        p.lineWhere += u" AND (w.F_HEADSHIPID IS NULL OR w.F_HEADSHIPID NOT IN ("_s +
                       BillStore::marks(choice.leaveOutHeadships, p.lineBinds) + u"))"_s;
    return p;
}

} // namespace clock_parts

// The wide read of clocks, one row per technician line with its bill, item, worker and foreman.
// The values are appended to binds, so the caller passes an empty list. The joins to consumption,
// bill and worker are inner and drop lines without a partner; item, item type and headship are
// left joins, so a line stays when they are missing.
QString clocksSql(Store& store, const Choice& choice, QVariantList& binds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    binds << parts.lineBinds << parts.workerBinds;
    // With smallIsNamed, a line of a small item is reported as named even if the guest did not ask
    // for the worker. The outcome is always 0 or 1, never NULL, which is what the flag tests on
    // the result expect.
    const QString named = choice.smallIsNamed
                              ? u"CASE WHEN w.F_ISNAMED = 1 OR g.F_ISSMALL = 1 THEN 1 ELSE 0 END"_s
                              : u"CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END"_s;
    // The order of these columns is a contract: clocks copies them by position, and the reports
    // fetch them by index names such as Amount, IsNamed and Foreman. A column inserted in the
    // middle shifts all those after it.
    return u"SELECT w.F_ID, r.F_ID, r.F_DATETIME, r.F_CHECKOUTID, r.F_SHOPID, r.F_CLIENTID, "
           u"r.F_ROOMID, r.F_HANDBRANDID, c.F_GOODSID, g.F_NAME, g.F_GOODSTYPE1ID, t.F_NAME, "
           u"CASE WHEN t.F_ISSTORAGE = 1 THEN 1 ELSE 0 END, c.F_AMOUNT, c.F_PRICE, w.F_MONEY, "
           u"w.F_DEDUCT, "_s +
           named +
           u", CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END, w.F_WORKERID, k.F_ID, k.F_NAME, "
           u"k.F_SHOPID, k.F_STATE, w.F_HEADSHIPID, h.F_NAME, "
           u"COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid), c.F_STARTDATETIME, "
           u"c.F_ENDDATETIME, c.F_USERID "
           u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
           u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
           u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
           u"LEFT JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
           u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
           parts.lineWhere + u" AND "_s + parts.workerWhere +
           u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s;
}

namespace clock_parts {

// The workers a summed read keeps (archive, number, name, shop) with their own values.
QString workersOf(const ClockParts& parts, QVariantList& workerBinds)
{
    // Replaces the caller's list instead of appending to it, because this select is run on its own
    // and its placeholders start from the first.
    workerBinds = parts.workerBinds;
    return u"SELECT k.F_ARCHIVESID, k.F_ID, k.F_NAME, k.F_SHOPID FROM T_WORKER k WHERE "_s +
           parts.workerWhere;
}

} // namespace clock_parts

// Builds the narrow read behind the per-day sums as two selects: the lines, restricted by the line
// conditions, and the workers, restricted by theirs. The caller must run both and match them by
// archive number. No order is asked of the database, as DaySums sorts its rows at the end.
QString summedLinesSql(Store& store, const Choice& choice, QVariantList& binds, QString& workersSql,
                       QVariantList& workerBinds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    // The lines of workers the choice leaves out are dropped where the workers are looked up.
    binds << parts.lineBinds;
    workersSql = clock_parts::workersOf(parts, workerBinds);
    // perWorkerAndDay reads these columns by number: 0 is the worker's archive number, 1 the item,
    // 3 the named flag, 5 to 7 amount, performance and commission, and 8 the bill's time.
    // Smallness of the item is not part of this text, so the select is the same whether small
    // items count as named or not.
    return u"SELECT w.F_WORKERID, c.F_GOODSID, w.F_HEADSHIPID, "
           u"CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END, "
           u"CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END, c.F_AMOUNT, w.F_MONEY, w.F_DEDUCT, "
           u"r.F_DATETIME FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "_s +
           parts.lineWhere;
}

// The same split as summedLinesSql, for the satisfaction bonuses: a bonus is taken when the clock
// it belongs to meets the line conditions, whenever the bonus itself was recorded.
// GetConsumeWorker rewrites the beginning of this select by its exact text, so a change to the
// selected columns has to be made there as well.
QString satisfiedLinesSql(Store& store, const Choice& choice, QVariantList& binds,
                          QString& workersSql, QVariantList& workerBinds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    binds << parts.lineBinds;
    workersSql = clock_parts::workersOf(parts, workerBinds);
    // The bonuses are few beside the lines: they lead the join (SQLite keeps the order of a
    // cross join; PostgreSQL plans it as an inner join).
    return u"SELECT w.F_WORKERID, s.F_MONEY, r.F_DATETIME FROM T_WORKERSATISFIED s "
           u"CROSS JOIN T_CONSUMEWORKER w CROSS JOIN T_CONSUME c CROSS JOIN T_RECEIVE r "
           u"WHERE w.F_ID = s.F_CONSUMEWORKERID AND c.F_ID = w.F_CONSUMEID AND "
           u"r.F_ID = c.F_RECEIVEID AND "_s +
           parts.lineWhere;
}

// Builds the recharges read as a union of two halves: recharges with seller rows, one result row
// per seller, and recharges without any, credited to the worker named on the recharge itself. Both
// halves deliver the same 13 columns, which GetWorkerSuppleMent reads by number.
QString rechargesSql(Store& store, const Choice& choice, const QString& userId, QVariantList& binds)
{
    // Values for one copy of the condition text, in the order of its placeholders: period, shops,
    // worker twice, user. The text uses the aliases s and k, which both halves of the union
    // define.
    QVariantList whereBinds{TimeKeeping::at(store, choice.period.from),
                            TimeKeeping::at(store, choice.period.to)};
    QString where = u"s.F_DATETIME >= ? AND s.F_DATETIME <= ?"_s;
    where += u" AND "_s + choice.shops.condition(
                              choice.byWorkerShop ? u"k.F_SHOPID"_s : u"s.F_SHOPID"_s, whereBinds);
    if (!choice.worker.trimmed().isEmpty()) {
        where += u" AND (k.F_ID = ? OR k.F_ARCHIVESID = ?)"_s;
        whereBinds << choice.worker.trimmed() << choice.worker.trimmed();
    }
    if (!userId.trimmed().isEmpty()) {
        where += u" AND s.F_USERID = ?"_s;
        whereBinds << userId.trimmed();
    }
    // The sellers of a recharge each have their row (T_SUPPLEMENTWORKER: his archive number,
    // share and commission); a recharge without seller rows counts for the worker its own row
    // names, wholly, with its commission.
    const QString seller = u"(v.F_SUPPLEMENTID = s.F_AUTOID OR v.F_SUPPLEMENTIID = s.F_ID)"_s;
    // The condition text stands once in each half of the union, so its values are bound twice
    // over. Two period bounds and one user, for instance, make six values in all, apart from those
    // of the shops.
    binds << whereBinds << whereBinds;
    // NOT EXISTS in the second half keeps a recharge from being counted twice: once it has a
    // seller row, the worker on the recharge itself no longer gets it. The last column is the
    // seller's share, NULL in the second half, which rechargeShare takes as the whole sum. The
    // sort goes by position: time, running number of the recharge, archive number.
    return u"SELECT k.F_ARCHIVESID, k.F_ID, k.F_NAME, s.F_SHOPID, s.F_DATETIME, s.F_CARDTYPEID, "
           u"s.F_MONEY, v.F_DEDUCT, s.F_USERID, s.F_CLIENTID, s.F_AUTOID, k.F_SHOPID, "
           u"v.F_MONEYFACTOR FROM T_SUPPLEMENTWORKER v JOIN T_SUPPLEMENT s ON "_s +
           seller + u" JOIN T_WORKER k ON k.F_ARCHIVESID = v.F_WORKERID WHERE "_s + where +
           u" UNION ALL SELECT k.F_ARCHIVESID, k.F_ID, k.F_NAME, s.F_SHOPID, s.F_DATETIME, "
           u"s.F_CARDTYPEID, s.F_MONEY, s.F_DEDUCT, s.F_USERID, s.F_CLIENTID, s.F_AUTOID, "
           u"k.F_SHOPID, NULL FROM T_SUPPLEMENT s JOIN T_WORKER k ON k.F_ARCHIVESID = "
           u"s.F_WORKERID WHERE "_s +
           where + u" AND NOT EXISTS (SELECT 1 FROM T_SUPPLEMENTWORKER v WHERE "_s + seller +
           u") ORDER BY 5, 11, 1"_s;
}

// Reads the share as a percentage: a recharge of 1000 with a share of 30 gives 300. A missing
// share and a share of zero differ: the first credits the whole 1000, the second nothing.
Currency rechargeShare(Currency aMoney, const std::optional<Currency>& aShare)
{
    return aShare ? Currency::mulDiv(aMoney, *aShare, Currency(100)) : aMoney;
}

} // namespace WorkerPerformance

namespace worker_performance {
namespace {

using namespace WorkerPerformance;
using T = CatalogueFieldType;

CatalogueField money(QAnyStringView aName)
{
    return queryTyped(aName, T::Currency);
}

// Quantities go out as decimals with two places, unlike sums of money, which have the Currency
// type.
CatalogueField amount(QAnyStringView aName)
{
    return queryTyped(aName, T::Decimal, 18, 2);
}

CatalogueField count(QAnyStringView aName)
{
    return queryTyped(aName, T::Integer);
}

// One clock as read.
struct Clock
{
    // The row's values in the order clocksSql selects them; the methods below take a position in
    // that order and do not check it against the length.
    QVariantList v;
    Currency cur(const StoreDriver& d, int column) const
    {
        // A cell that yields no money, such as NULL, counts as zero, so the sums need no test of
        // their own.
        return d.readMoney(v[column]).value_or(Currency());
    }
    QString text(int column) const { return v[column].toString(); }
    bool flag(int column) const { return v[column].toInt() == 1; }
};

// Runs the wide clock read and holds the whole result in memory, in the select's order: bill time,
// bill, consumption line, technician line. The reports that use it rely on that order for their
// rows or for which clock is met first.
QList<Clock> clocks(ServerContext& ctx, const Choice& choice)
{
    QVariantList binds;
    QSqlQuery q = ctx.store.exec(clocksSql(ctx.store, choice, binds), binds);
    QList<Clock> out;
    while (q.next()) {
        Clock c;
        c.v.reserve(ColumnCount);
        for (int i = 0; i < ColumnCount; ++i)
            c.v << q.value(i);
        out << c;
    }
    return out;
}

// The common way from a method's text arguments to a Choice. Small items, foreman and left-out
// headships are not touched here; the callers that need them set them afterwards and before the
// Choice is used. An unreadable date ends the call here with the error raised by period.
Choice choiceOf(const RpcMethodInfo& method, const QString& aStart, const QString& aEnd,
                const QString& aStartTime, const QString& aEndTime, const QString& aShops,
                const QString& aWorker, bool aByWorkerShop = false)
{
    Choice c;
    c.period = period(aStart, aEnd, aStartTime, aEndTime);
    c.shops = readShops(method, aShops);
    c.worker = aWorker;
    c.byWorkerShop = aByWorkerShop;
    // The start time serves twice: period has used it as the lower bound of a bare date, and here
    // it becomes the hour at which one business day ends and the next begins.
    c.dayStart = dayStart(aStartTime);
    return c;
}

// Sums per key in key order: lines, amount, named lines, add clocks, performance, commission.
struct Sum
{
    QVariantList head;
    int lines = 0, named = 0, added = 0;
    Currency amount, money, deduct;
};

// Groups clocks under the key keyOf gives and adds them up in one pass. The descriptive cells come
// from headOf for the first clock of a key alone, so a name or headship that differs on a later
// clock of the same key does not show. The map sorts keys as text, which puts 10 before 9.
template <class KeyOf, class HeadOf>
std::map<QString, Sum> summed(const StoreDriver& d, const QList<Clock>& list, KeyOf keyOf,
                              HeadOf headOf)
{
    std::map<QString, Sum> sums;
    for (const Clock& c : list) {
        // try_emplace leaves an existing sum untouched and starts a new one at zero; its second
        // result tells the two apart, so the head is filled exactly once per key.
        auto [it, added] = sums.try_emplace(keyOf(c));
        Sum& s = it->second;
        if (added)
            s.head = headOf(c);
        ++s.lines;
        s.named += c.flag(IsNamed) ? 1 : 0;
        s.added += c.flag(IsAddClock) ? 1 : 0;
        s.amount += c.cur(d, Amount);
        s.money += c.cur(d, Money);
        s.deduct += c.cur(d, Deduct);
    }
    return sums;
}

// The cells must stay in the order of kSumFields, which describes them in the packet; the two are
// appended side by side, to the head and to the head's fields.
QVariantList sumCells(const Sum& s)
{
    return {s.lines, QVariant::fromValue(s.amount), s.named,
            s.added, QVariant::fromValue(s.money),  QVariant::fromValue(s.deduct)};
}

const CatalogueField kSumFields[] = {count(u"F_COUNT"),      amount(u"F_AMOUNT"),
                                     count(u"F_NAMEDCOUNT"), count(u"F_ADDCOUNT"),
                                     money(u"F_MONEY"),      money(u"F_DEDUCT")};

// Reads money from a row with the least work: a cell stored as an integer goes to the driver as a
// number, without a QVariant being made, and other kinds go through one. NULL comes out as zero,
// so a caller that must tell NULL from zero has to ask for the cell's kind first.
Currency moneyAt(const StoreDriver& d, const RowReader& r, int column)
{
    return (r.kind(column) == RowReader::Kind::Integer ? d.readMoney(r.integer(column))
                                                       : d.readMoney(r.value(column)))
        .value_or(Currency());
}

// A cell's text as bytes for the look-ups of a long read, valid until the next row: SQLite's
// own bytes where it gives them (no copy per cell), else a copy kept in aBuffer.
std::string_view bytesAt(const RowReader& r, int column, QByteArray& aBuffer)
{
    // The result may point into aBuffer, so a second call with the same buffer can invalidate the
    // first result even on the same row. Callers finish a look-up, or copy what it found, before
    // they read the next cell's bytes.
    QByteArrayView bytes = r.utf8(column);
    if (!bytes.data()) {
        aBuffer = r.value(column).toString().toUtf8();
        bytes = aBuffer;
    }
    return {bytes.data(), size_t(bytes.size())};
}

// Look-ups by a cell's bytes without a key made per row.
template <class T> using ByText = std::map<std::string, T, std::less<>>;

// A worker row a summed read keeps.
struct ChoiceWorker
{
    QVariant number, name, shop;
};

// What one worker row did on one business day.
struct DaySum
{
    QString archive, number;
    QVariant name, shop;
    QDate day;
    int lines = 0;
    Currency amount, money, deduct;
};

// The sums of a read by worker row and business day. A line goes to the slots of its archive
// number (one per worker row of it: a line counts for every row, as a join would), and a
// slot's day is found by one hash look-up. The rows come in the order of worker number, day
// and archive number, so that the answer does not depend on the order the database reads in.
class DaySums
{
public:
    // The slots of an archive number; aWorkers gives its rows the first time it is met (none:
    // the choice keeps no worker of it).
    template <class Rows> const QList<int>& slotsOf(std::string_view archive, Rows aWorkers)
    {
        auto found = m_slotsOfArchive.find(archive);
        if (found == m_slotsOfArchive.end()) {
            QList<int> targets;
            const QString text = QString::fromUtf8(archive.data(), qsizetype(archive.size()));
            for (const ChoiceWorker& w : aWorkers()) {
                // The slot's number is its index in m_slots, taken before the push, so the first
                // worker row gets 0 and the next 1. Two worker rows sharing an archive number give
                // that number two slots, and a line then counts for both.
                targets << int(m_slots.size());
                m_slots.push_back({text, w});
            }
            found = m_slotsOfArchive.emplace(std::string(archive), targets).first;
        }
        return found->second;
    }
    // Adds one line to the sum of its day in each of the target slots. An empty list of targets
    // adds nothing. The line count rises by one per call and slot, whatever the amounts are.
    void add(const QList<int>& targets, const QDate& day, Currency amount, Currency money,
             Currency deduct)
    {
        for (const int slot : targets) {
            // Slot and day are packed into one number: the slot in the upper 32 bits, the Julian
            // day in the lower 32. Slot 3 with Julian day 2460000 becomes 3 * 2^32 + 2460000,
            // which no other pair of slot and day in that range produces.
            const quint64 key = (quint64(quint32(slot)) << 32) | quint32(day.toJulianDay());
            auto at = m_sumOf.find(key);
            if (at == m_sumOf.end()) {
                const Slot& w = m_slots[size_t(slot)];
                DaySum s;
                s.archive = w.archive;
                s.number = w.worker.number.toString();
                s.name = w.worker.name;
                s.shop = w.worker.shop;
                s.day = day;
                // The hash holds an index into m_sums, not a pointer, because the vector moves its
                // elements when it grows. The index is taken before the push, when the size equals
                // the position the new sum is about to get.
                at = m_sumOf.insert(key, int(m_sums.size()));
                m_sums.push_back(s);
            }
            DaySum& s = m_sums[size_t(*at)];
            ++s.lines;
            s.amount += amount;
            s.money += money;
            s.deduct += deduct;
        }
    }
    // Turns the sums into packet rows through the caller's function, which decides the cells and
    // their order. Pointers are sorted instead of the sums themselves; they hold because nothing
    // is added while this runs. The worker number compares as text, so 10 comes before 9.
    template <class Row> QList<QVariantList> rows(Row row)
    {
        std::vector<const DaySum*> order;
        order.reserve(m_sums.size());
        for (const DaySum& s : m_sums)
            order.push_back(&s);
        std::sort(order.begin(), order.end(), [](const DaySum* a, const DaySum* b) {
            if (a->number != b->number)
                return a->number < b->number;
            if (a->day != b->day)
                return a->day < b->day;
            return a->archive < b->archive;
        });
        QList<QVariantList> out;
        out.reserve(qsizetype(order.size()));
        for (const DaySum* s : order)
            out << row(*s);
        return out;
    }

private:
    // Ties a worker row to the archive number it was found under; the number, name and shop in it
    // are copied into each day's sum when that day first occurs.
    struct Slot
    {
        QString archive;
        ChoiceWorker worker;
    };
    std::vector<Slot> m_slots;
    ByText<QList<int>> m_slotsOfArchive;
    QHash<quint64, int> m_sumOf;
    std::vector<DaySum> m_sums;
};

// The workers of the choice by archive number.
ByText<QList<ChoiceWorker>> choiceWorkers(const QSqlDatabase& db, const QString& sql,
                                          const QVariantList& binds)
{
    ByText<QList<ChoiceWorker>> out;
    QByteArray buffer;
    RowReader r(db, sql, binds, u"T_WORKER"_s);
    while (r.next())
        out[std::string(bytesAt(r, 0, buffer))] << ChoiceWorker{r.value(1), r.value(2), r.value(3)};
    return out;
}

// The slots of a line's archive number among the choice's workers.
const QList<int>& slotsAmong(DaySums& sums, const ByText<QList<ChoiceWorker>>& workers,
                             std::string_view archive)
{
    return sums.slotsOf(archive, [&] {
        const auto found = workers.find(archive);
        return found == workers.end() ? QList<ChoiceWorker>() : found->second;
    });
}

// The summed reads of one report (done in turn, asked for, goods) walk the same lines, one
// call after the other on the session's connection: the walk sums all three, answers one and
// keeps the other two for the calls that follow. A kept sum is answered only on the connection
// that walked, with the same lines' select, binds and day start, within seconds, and only
// while nothing was written to the database since (on SQLite, PRAGMA data_version tells
// other connections' commits and the connection's own change count its writes): the answer
// is then the one a new walk would give. Each kept sum is answered once.
class KeptSums
{
public:
    static KeptSums& ofThread()
    {
        // One store per thread, so no lock is needed; a call served by another thread finds
        // nothing kept there and does its own walk.
        thread_local KeptSums kept;
        return kept;
    }
    // The state of the database as the connection sees it; nothing on other databases.
    static std::optional<std::pair<qint64, qint64>> stateOf(const QSqlDatabase& db)
    {
        // The driver's native handle is used only if its type name says it is an SQLite
        // connection; on other databases there is no state, so nothing is kept and each call walks
        // the lines itself.
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return std::nullopt;
        sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
        if (!handle)
            return std::nullopt;
        RowReader r(db, u"PRAGMA data_version"_s, {}, {});
        if (!r.next() || r.kind(0) != RowReader::Kind::Integer)
            return std::nullopt;
        const qint64 version = r.integer(0);
        // Two counters are needed because each sees what the other misses: data_version moves when
        // another connection commits but not for this connection's own writes, and the total of
        // changes counts exactly those.
        return std::pair{version, qint64(sqlite3_total_changes64(handle))};
    }
    // Hands out a kept sum if it still holds and removes it from the store. A different key, kind
    // or connection just finds nothing and leaves the other sums in place, whereas a changed
    // database state throws away all of them, as they stem from the same walk.
    std::optional<OleVariant> take(const QSqlDatabase& db, const QString& key, ClockKind kind)
    {
        const int k = int(kind);
        if (!m_sums[k] || m_keys[k] != key || m_connection != db.connectionName() ||
            !m_taken.isValid() || m_taken.hasExpired(kKeptMs))
            return std::nullopt;
        const std::optional<std::pair<qint64, qint64>> now = stateOf(db);
        if (!now || *now != m_state) {
            clear();
            return std::nullopt;
        }
        std::optional<OleVariant> out = std::move(m_sums[k]);
        // Moving out of an optional leaves it engaged with an emptied value; without the reset the
        // next call would take that leftover for a kept sum.
        m_sums[k].reset();
        return out;
    }
    // A walk's sums replace whatever an earlier walk kept.
    void startWalk(const QSqlDatabase& db, std::pair<qint64, qint64> state)
    {
        clear();
        m_connection = db.connectionName();
        m_state = state;
        m_taken.start();
    }
    // Stores one kind's packet under its own key. The kind is used as an index, so the values of
    // ClockKind have to stay within 0 to 2, here as in the array of sums in perWorkerAndDay.
    void keep(const QString& key, ClockKind kind, OleVariant sums)
    {
        m_keys[int(kind)] = key;
        m_sums[int(kind)] = std::move(sums);
    }
    void clear()
    {
        for (std::optional<OleVariant>& s : m_sums)
            s.reset();
        // An invalid timer makes take refuse before it asks for the elapsed time. The keys may
        // stay behind, since without a sum they are not used.
        m_taken.invalidate();
    }

private:
    // In milliseconds: ten seconds after the walk began to be kept, its sums are no longer handed
    // out.
    static constexpr qint64 kKeptMs = 10000;
    QString m_connection;
    std::pair<qint64, qint64> m_state;
    QElapsedTimer m_taken;
    QString m_keys[3];
    std::optional<OleVariant> m_sums[3];
};

// What a walk's sums follow from: the lines' and workers' selects with their binds, the day
// start and (for services) whether small items count as named.
QString keptKey(const QString& linesSql, const QVariantList& binds, const QString& workersSql,
                const QVariantList& workerBinds, const Choice& choice, ClockKind kind)
{
    QString key =
        linesSql + u'\x1f' + workersSql + u'\x1f' + choice.dayStart.toString(Qt::ISODateWithMs);
    for (const QVariantList* list : {&binds, &workerBinds}) {
        key += u'\x1e';
        // The type number in front of each value keeps a number 1 and a text 1 apart, and
        // date-times are written with milliseconds so that close bounds do not fall together.
        for (const QVariant& v : *list)
            key += u'\x1f' + QString::number(v.typeId()) + u':' +
                   (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                                                       : v.toString());
    }
    // Goods do not depend on the rule for small items, so their key leaves it out. This lets
    // GetWorkerGoods, which passes false for that rule, take the goods kept by a services call
    // that ran with true.
    if (kind != ClockKind::Goods)
        key += choice.smallIsNamed ? u"\x1dS"_s : u"\x1dN"_s;
    return key;
}

// Clocks summed per worker and business day (the bill's time, by the choice's day start). A
// year holds a hundred thousand lines and some ten thousand sums: the lines are read narrow
// and forward only, and the few workers and items they name are held here instead of being
// joined again for every line.
OleVariant perWorkerAndDay(ServerContext& ctx, const Choice& choice, ClockKind kind)
{
    static const CatalogueField fields[] = {queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_WORKERID", 20),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_WORKERSHOPID", 10),
                                            queryTyped(u"F_DATE", T::Date),
                                            amount(u"f_amount"),
                                            money(u"f_MONEY"),
                                            money(u"F_DEDUCT"),
                                            count(u"F_COUNT")};
    const StoreDriver& d = ctx.store.driver();
    const QSqlDatabase db = ctx.store.database();
    QVariantList binds, workerBinds;
    QString workersSql;
    const QString linesSql = summedLinesSql(ctx.store, choice, binds, workersSql, workerBinds);
    KeptSums& kept = KeptSums::ofThread();
    const QString key = keptKey(linesSql, binds, workersSql, workerBinds, choice, kind);
    if (std::optional<OleVariant> sums = kept.take(db, key, kind))
        return *sums;
    // Read before the walk: a write after it makes the kept sums stale.
    const std::optional<std::pair<qint64, qint64>> state = KeptSums::stateOf(db);
    const auto workers = choiceWorkers(db, workersSql, workerBinds);
    // The two facts a line needs from its item. The defaults matter: an item number not found in
    // T_GOODS counts as neither goods nor small, so its line is treated as a service.
    struct Item
    {
        bool goods = false, small = false;
    };
    ByText<Item> items;
    QByteArray buffer;
    {
        RowReader r(db,
                    u"SELECT g.F_ID, CASE WHEN t.F_ISSTORAGE = 1 THEN 1 ELSE 0 END, CASE WHEN "
                    u"g.F_ISSMALL = 1 THEN 1 ELSE 0 END FROM T_GOODS g LEFT JOIN T_GOODSTYPE1 t "
                    u"ON t.F_ID = g.F_GOODSTYPE1ID"_s,
                    {}, u"T_GOODS"_s);
        while (r.next())
            items.emplace(std::string(bytesAt(r, 0, buffer)),
                          Item{r.value(1).toInt() == 1, r.value(2).toInt() == 1});
    }
    // True for 1 alone; NULL and other values are false. The integer path avoids a QVariant per
    // cell in the long walk.
    const auto flagAt = [](const RowReader& r, int column) {
        return r.kind(column) == RowReader::Kind::Integer ? r.integer(column) == 1
                                                          : r.value(column).toInt() == 1;
    };
    constexpr ClockKind kinds[] = {ClockKind::Services, ClockKind::NamedServices, ClockKind::Goods};
    // Only where the sums can be kept are the other kinds summed too.
    DaySums sums[3];
    RowReader r(db, linesSql, binds, u"T_CONSUMEWORKER"_s);
    while (r.next()) {
        // The item is copied out of the map at once, because the next reading of bytes, for the
        // worker's archive number, uses the same buffer.
        const auto found = items.find(bytesAt(r, 1, buffer));
        const Item item = found == items.end() ? Item() : found->second;
        const bool named = flagAt(r, 3) || (choice.smallIsNamed && item.small);
        // Goods, services done in turn and services the guest asked for: each line is one.
        const ClockKind lineKind = item.goods ? ClockKind::Goods
                                   : named    ? ClockKind::NamedServices
                                              : ClockKind::Services;
        // Without a database state nothing may be kept, so lines of the other kinds would be
        // summed for nobody.
        if (lineKind != kind && !state)
            continue;
        DaySums& into = sums[int(lineKind)];
        // Each kind has its own DaySums and therefore its own slot numbers; the targets found in
        // one must not be used to add to another.
        const QList<int>& targets = slotsAmong(into, workers, bytesAt(r, 0, buffer));
        if (targets.isEmpty())
            continue;
        const auto [day, time] = momentAt(r, 8);
        into.add(targets, businessDay(day, time, choice.dayStart), moneyAt(d, r, 5),
                 moneyAt(d, r, 6), moneyAt(d, r, 7));
    }
    // Produces the packet of one kind; the cells follow the order of the fields above. It is a
    // function because the walk needs it for up to three kinds.
    const auto packetOf = [&](DaySums& of) {
        return rowsPacket(d, fields, of.rows([](const DaySum& s) {
            return QVariantList{s.number,
                                s.archive,
                                s.name,
                                s.shop,
                                s.day,
                                QVariant::fromValue(s.amount),
                                QVariant::fromValue(s.money),
                                QVariant::fromValue(s.deduct),
                                s.lines};
        }));
    };
    // The kind being answered is not kept, so asking for the same report again does a new walk,
    // which replaces what this one kept.
    if (state) {
        kept.startWalk(db, *state);
        for (const ClockKind other : kinds) {
            if (other != kind)
                kept.keep(keptKey(linesSql, binds, workersSql, workerBinds, choice, other), other,
                          packetOf(sums[int(other)]));
        }
    }
    return packetOf(sums[int(kind)]);
}

// Copies the clocks that pass the test and keeps their order. The test is a plain function
// pointer, so it cannot carry values of its own.
QList<Clock> only(const QList<Clock>& list, bool (*keep)(const Clock&))
{
    QList<Clock> out;
    for (const Clock& c : list) {
        if (keep(c))
            out << c;
    }
    return out;
}

// ---- TWorkerRule ----

// The detail lines of the performance report, one per clock; aSelectModel chooses the
// shops as the summed reads' aIsWorkerShopId does, so the lines add up to their sums.
OleVariant GetWorkerDetial(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                           const QString& aStartTime, const QString& aEndTime,
                           const QString& aShopId, const QString& aWorkerId,
                           int /*aJiShiChaZhongShiJian*/, bool aSelectModel)
{
    static const CatalogueField fields[] = {queryText(u"F_id", 20),
                                            queryTyped(u"F_DateTime", T::DateTime),
                                            queryText(u"F_type", 100),
                                            amount(u"F_AMOUNT"),
                                            money(u"F_MONEY"),
                                            money(u"F_DEDUCT"),
                                            count(u"f_isnamed"),
                                            queryText(u"F_WORKERSHOPID", 10),
                                            queryText(u"F_WORKERID", 10),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_HEADSHIPNAME", 20),
                                            queryText(u"F_WORKERSTATE", 10),
                                            queryText(u"f_shopId", 10),
                                            queryText(u"f_clientid", 20),
                                            queryText(u"f_type1", 20),
                                            queryText(u"f_handworkid", 20),
                                            queryText(u"f_GoodType1Name", 20),
                                            count(u"F_ISADDCLOCK"),
                                            queryText(u"F_CONSUMEWORKERID", 20)};
    // The small-item rule is not passed to this read, so the named flag of its lines follows the
    // Choice's default.
    const QList<Clock> list =
        clocks(ctx, choiceOf(TWorkerRule::GetWorkerDetial, aStartDate, aEndDate, aStartTime,
                             aEndTime, aShopId, aWorkerId, aSelectModel));
    QList<QVariantList> rows;
    for (const Clock& c : list)
        rows << QVariantList{c.v[ReceiveId],
                             c.v[ReceiveTime],
                             c.v[GoodsName],
                             QVariant::fromValue(c.cur(ctx.store.driver(), Amount)),
                             QVariant::fromValue(c.cur(ctx.store.driver(), Money)),
                             QVariant::fromValue(c.cur(ctx.store.driver(), Deduct)),
                             c.v[IsNamed],
                             c.v[WorkerShop],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             c.v[HeadshipName],
                             c.v[WorkerState],
                             c.v[BillShop],
                             c.v[ClientId],
                             c.flag(IsGoods) ? u"产品"_s : u"项目"_s,
                             c.v[HandBrandId],
                             c.v[GoodsType1Name],
                             c.v[IsAddClock],
                             c.v[LineId]};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// Common body of the three summed reads, which differ in the kind they ask for. The method is
// passed along because the shop list is read on its behalf. Since the other arguments are equal
// when a station asks for the three in turn, their keys agree and one walk can serve them.
OleVariant serviceRead(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStartDate,
                       const QString& aEndDate, const QString& aStartTime, const QString& aEndTime,
                       const QString& aShopID, const QString& aWorkerID, bool aIsWorkerShopId,
                       bool IsSmallGoodsIsNamed, ClockKind kind)
{
    Choice c = choiceOf(method, aStartDate, aEndDate, aStartTime, aEndTime, aShopID, aWorkerID,
                        aIsWorkerShopId);
    c.smallIsNamed = IsSmallGoodsIsNamed;
    return perWorkerAndDay(ctx, c, kind);
}

// The clocks done in turn, per worker and business day.
OleVariant GetWorkerService(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aStartTime, const QString& aEndTime,
                            const QString& aShopID, const QString& aWorkerID,
                            int /*aJiShiChaZhongShiJian*/, bool aIsWorkerShopId,
                            bool IsSmallGoodsIsNamed)
{
    return serviceRead(ctx, TWorkerRule::GetWorkerService, aStartDate, aEndDate, aStartTime,
                       aEndTime, aShopID, aWorkerID, aIsWorkerShopId, IsSmallGoodsIsNamed,
                       ClockKind::Services);
}

// The clocks the guests asked for, per worker and business day.
OleVariant GetWorkerServiceNamed(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aStartTime,
                                 const QString& aEndTime, const QString& aShopID,
                                 const QString& aWorkerID, int /*aJiShiChaZhongShiJian*/,
                                 bool aIsWorkerShopId, bool IsSmallGoodsIsNamed)
{
    return serviceRead(ctx, TWorkerRule::GetWorkerServiceNamed, aStartDate, aEndDate, aStartTime,
                       aEndTime, aShopID, aWorkerID, aIsWorkerShopId, IsSmallGoodsIsNamed,
                       ClockKind::NamedServices);
}

// The goods sold, per worker and business day.
OleVariant GetWorkerGoods(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aStartTime, const QString& aEndTime,
                          const QString& aShopID, const QString& aWorkerId,
                          int /*aJiShiChaZhongShiJian*/, bool aIsWorkerShopId)
{
    // The rule for small items has no bearing on goods, so a fixed false is passed.
    return serviceRead(ctx, TWorkerRule::GetWorkerGoods, aStartDate, aEndDate, aStartTime, aEndTime,
                       aShopID, aWorkerId, aIsWorkerShopId, false, ClockKind::Goods);
}

// The recharges the workers brought in, per worker and business day of the recharge.
OleVariant GetWorkerSuppleMent(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aStartTime,
                               const QString& aEndTime, const QString& aShopID,
                               const QString& aWorkerID, const QString& aUserID,
                               bool aIsWorkerShopId)
{
    static const CatalogueField fields[] = {queryText(u"F_SHOWWORKERID", 10),
                                            queryText(u"F_WORKERID", 20),
                                            queryText(u"F_NAME", 20),
                                            queryText(u"F_WORKERSHOPID", 10),
                                            queryTyped(u"F_DATE", T::Date),
                                            money(u"F_MONEY"),
                                            money(u"F_DEDUCT"),
                                            count(u"F_COUNT")};
    const Choice c = choiceOf(TWorkerRule::GetWorkerSuppleMent, aStartDate, aEndDate, aStartTime,
                              aEndTime, aShopID, aWorkerID, aIsWorkerShopId);
    QVariantList binds;
    const QString sql = rechargesSql(ctx.store, c, aUserID, binds);
    const StoreDriver& d = ctx.store.driver();
    DaySums sums;
    RowReader r(ctx.store.database(), sql, binds, u"T_SUPPLEMENT"_s);
    while (r.next()) {
        const auto [day, time] = momentAt(r, 4);
        // The kind is tested before the value is read, because moneyAt turns NULL into zero: a
        // missing share credits the whole recharge, a share of zero none of it.
        const std::optional<Currency> share =
            r.kind(12) == RowReader::Kind::Null ? std::nullopt : std::optional(moneyAt(d, r, 12));
        QByteArray buffer;
        // The recharge select already brings the worker's number, name and shop in columns 1, 2
        // and 11, so the slot is filled from the current row instead of a separate look-up of
        // workers.
        const QList<int>& targets = sums.slotsOf(bytesAt(r, 0, buffer), [&r] {
            return QList<ChoiceWorker>{ChoiceWorker{r.value(1), r.value(2), r.value(11)}};
        });
        // The quantity stays zero, as this packet has no column for it. The share reduces the
        // recharged sum; the commission in column 7 is taken as stored, without the percentage
        // being applied to it.
        sums.add(targets, businessDay(day, time, c.dayStart), Currency(),
                 rechargeShare(moneyAt(d, r, 6), share), moneyAt(d, r, 7));
    }
    return rowsPacket(d, fields, sums.rows([](const DaySum& s) {
        return QVariantList{s.number,
                            s.archive,
                            s.name,
                            s.shop,
                            s.day,
                            QVariant::fromValue(s.money),
                            QVariant::fromValue(s.deduct),
                            s.lines};
    }));
}

// The satisfaction bonuses of the period's clocks, per worker and business day of the clock.
OleVariant GetWorkerSatisfied(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aStartTime,
                              const QString& aEndTime, const QString& aShopID,
                              const QString& aWorkerID, int /*aJiShiChaZhongShiJian*/,
                              bool aIsWorkerShopId)
{
    static const CatalogueField fields[] = {
        queryText(u"F_SHOWWORKERID", 10), queryText(u"F_WORKERID", 20),
        queryText(u"F_NAME", 20),         queryText(u"F_WORKERSHOPID", 10),
        queryTyped(u"F_DATE", T::Date),   money(u"F_SATISFIEDMONEY"),
        count(u"F_SATISFIEDTIME")};
    const Choice c = choiceOf(TWorkerRule::GetWorkerSatisfied, aStartDate, aEndDate, aStartTime,
                              aEndTime, aShopID, aWorkerID, aIsWorkerShopId);
    const StoreDriver& d = ctx.store.driver();
    const QSqlDatabase db = ctx.store.database();
    QVariantList binds, workerBinds;
    QString workersSql;
    const QString sql = satisfiedLinesSql(ctx.store, c, binds, workersSql, workerBinds);
    const auto workers = choiceWorkers(db, workersSql, workerBinds);
    DaySums sums;
    RowReader r(db, sql, binds, u"T_WORKERSATISFIED"_s);
    while (r.next()) {
        // Column 2 is the time of the bill, so a bonus falls on the business day of the clock it
        // was given for.
        const auto [day, time] = momentAt(r, 2);
        QByteArray buffer;
        const QList<int>& targets = slotsAmong(sums, workers, bytesAt(r, 0, buffer));
        // Money carries the bonus here, while quantity and commission remain zero. The line count
        // goes out as F_SATISFIEDTIME, the number of bonuses on that day, even where a bonus is
        // worth nothing.
        if (!targets.isEmpty())
            sums.add(targets, businessDay(day, time, c.dayStart), Currency(), moneyAt(d, r, 1),
                     Currency());
    }
    return rowsPacket(d, fields, sums.rows([](const DaySum& s) {
        return QVariantList{
            s.number, s.archive, s.name, s.shop, s.day, QVariant::fromValue(s.money), s.lines};
    }));
}

// Choice for the consumable reports: aMinstrHeadShipIDs lists headships whose technician lines are
// left out. An empty list leaves out none, and lines without a headship stay in either way.
Choice expendChoice(const RpcMethodInfo& method, const QString& aStartDate, const QString& aEndDate,
                    const QString& aStartTime, const QString& aEndTime, const QString& aShopId,
                    const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    Choice c = choiceOf(method, aStartDate, aEndDate, aStartTime, aEndTime, aShopId, aWorkerId);
    c.leaveOutHeadships = parseInList(aMinstrHeadShipIDs, u"职务"_s);
    return c;
}

// The columns of one consumable used on a technician line.
enum ExpendColumn
{
    ExLineId,
    ExNumber,
    ExArchive,
    ExWorkerName,
    ExGoodsId,
    ExGoodsName,
    ExPartId,
    ExLineAmount,
    ExPartAmount,
    ExClientId,
    ExClientName,
    ExCheckoutId,
    ExCheckoutTime,
    ExReceiveId,
    ExStartTime,
    ExEnterTime,
    ExGathering,
    ExColumnCount
};

// The consumables of the clocks a choice names: every part of the line's item (its goods
// detail), the line's amount times the part's, in the order of the bills' time.
QString expendSql(Store& store, const Choice& choice, QVariantList& binds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    binds << parts.lineBinds << parts.workerBinds;
    return u"SELECT w.F_ID, k.F_ID, w.F_WORKERID, k.F_NAME, c.F_GOODSID, g.F_NAME, "
           u"p.F_GOODSDetailID, c.F_AMOUNT, p.F_AMOUNT, r.F_CLIENTID, m.F_NAME, r.F_CHECKOUTID, "
           u"o.F_DATETIME, r.F_ID, c.F_STARTDATETIME, c.F_ENTERDATETIME, c.F_GATHERINGSUM "
           u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
           u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
           u"JOIN T_GOODSDETAIL p ON p.F_GOODSID = c.F_GOODSID "
           u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
           u"LEFT JOIN T_CLIENT m ON m.F_ID = r.F_CLIENTID "
           u"LEFT JOIN T_CHECKOUT o ON o.F_ID = r.F_CHECKOUTID WHERE "_s +
           parts.lineWhere + u" AND "_s + parts.workerWhere +
           u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID, p.F_AUTOID"_s;
}

// One consumable used on a technician line: its quantity and the line's columns.
struct Expend
{
    QVariantList v;
    // Line amount times part amount: two units of an item that takes 1.5 of a part use 3 of it.
    Currency used;
};

QList<Expend> expends(ServerContext& ctx, const Choice& choice)
{
    QVariantList binds;
    const QString sql = expendSql(ctx.store, choice, binds);
    const StoreDriver& d = ctx.store.driver();
    QList<Expend> out;
    RowReader r(ctx.store.database(), sql, binds, u"T_GOODSDETAIL"_s);
    while (r.next()) {
        Expend e;
        e.v.reserve(ExColumnCount);
        for (int i = 0; i < ExColumnCount; ++i)
            e.v << r.value(i);
        // A missing amount on either side reads as zero and makes the used quantity zero; the row
        // itself stays in the list.
        e.used = moneyAt(d, r, ExLineAmount) * moneyAt(d, r, ExPartAmount);
        // Replaces the raw value by a Currency, so that the packet gets money in one form however
        // the database stored it, and zero for NULL.
        e.v[ExGathering] = QVariant::fromValue(moneyAt(d, r, ExGathering));
        out << e;
    }
    return out;
}

// The consumables the workers used, one row per consumable of a technician line.
OleVariant GetWorkerExpendGoods(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    static const CatalogueField fields[] = {queryText(u"F_CONSUMEWORKERID", 20),
                                            queryText(u"f_showworkerid", 10),
                                            queryText(u"f_workerid", 20),
                                            queryText(u"F_WORKERNAME", 20),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"f_goodsdetailid", 30),
                                            amount(u"F_AMOUNT"),
                                            queryText(u"F_CLIENTID", 20),
                                            queryText(u"F_CLIENTNAME", 50),
                                            queryText(u"F_CHECKOUTID", 20),
                                            queryTyped(u"F_CHECKOUTDATETIME", T::DateTime),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"f_startdatetime", T::DateTime),
                                            queryTyped(u"f_enterdatetime", T::DateTime),
                                            money(u"F_GATHERINGSUM")};
    QList<QVariantList> rows;
    for (const Expend& e :
         expends(ctx, expendChoice(TWorkerRule::GetWorkerExpendGoods, aStartDate, aEndDate,
                                   aStartTime, aEndTime, aShopId, aWorkerId, aMinstrHeadShipIDs)))
        rows << QVariantList{
            e.v[ExLineId],    e.v[ExNumber],     e.v[ExArchive],    e.v[ExWorkerName],
            e.v[ExGoodsId],   e.v[ExGoodsName],  e.v[ExPartId],     QVariant::fromValue(e.used),
            e.v[ExClientId],  e.v[ExClientName], e.v[ExCheckoutId], e.v[ExCheckoutTime],
            e.v[ExReceiveId], e.v[ExStartTime],  e.v[ExEnterTime],  e.v[ExGathering]};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The same summed per worker, item and consumable.
OleVariant GetWorkerExpendGoodsCollect(ServerContext& ctx, const QString& aStartDate,
                                       const QString& aEndDate, const QString& aStartTime,
                                       const QString& aEndTime, const QString& aShopId,
                                       const QString& aWorkerId, const QString& aMinstrHeadShipIDs)
{
    static const CatalogueField fields[] = {queryText(u"F_WORKERID", 20),
                                            queryText(u"f_showworkerid", 10),
                                            queryText(u"F_WORKERNAME", 20),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"f_goodsdetailid", 30),
                                            amount(u"F_AMOUNT")};
    struct Used
    {
        QVariantList head;
        Currency amount;
    };
    // The key is also the sort order of the report: worker number, archive number, item, part,
    // each compared as text. The archive number in the key keeps two workers showing the same
    // number apart.
    std::map<std::tuple<QString, QString, QString, QString>, Used> sums;
    for (const Expend& e :
         expends(ctx, expendChoice(TWorkerRule::GetWorkerExpendGoodsCollect, aStartDate, aEndDate,
                                   aStartTime, aEndTime, aShopId, aWorkerId, aMinstrHeadShipIDs))) {
        Used& u = sums[{e.v[ExNumber].toString(), e.v[ExArchive].toString(),
                        e.v[ExGoodsId].toString(), e.v[ExPartId].toString()}];
        // An empty head marks a key met for the first time; names are taken from that row, and the
        // later rows add their quantity alone.
        if (u.head.isEmpty())
            u.head = {e.v[ExArchive], e.v[ExNumber],    e.v[ExWorkerName],
                      e.v[ExGoodsId], e.v[ExGoodsName], e.v[ExPartId]};
        u.amount += e.used;
    }
    QList<QVariantList> rows;
    for (const auto& [key, u] : sums)
        rows << u.head + QVariantList{QVariant::fromValue(u.amount)};
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The columns of the performance flow, in its packet's order: each with the select that
// reads it. The lines are those of the clock reads (clock_parts), so the flow's performance and
// commission add up to the workers' totals.
struct ConsumeWorkerColumn
{
    CatalogueField field;
    // Null where no select can give the value: the flow then selects NULL in that place and fills
    // the field itself, as it does for the two satisfaction fields.
    const char* expression;
};

// A column's place in this list is both its place in the packet and its place in the select.
// GetConsumeWorker does not join the aliases g, h, kh, rm and hb, so a column whose expression
// names one of them also needs an entry in the table of looked-up fields there, which replaces the
// expression by NULL.
const std::vector<ConsumeWorkerColumn>& consumeWorkerColumns()
{
    static const std::vector<ConsumeWorkerColumn> columns = {
        {queryTyped(u"F_DATETIME", T::DateTime), "r.F_DATETIME"},
        {queryText(u"F_WORKERID", 10), "w.F_WORKERID"},
        {queryText(u"F_SHOWWORKERID", 10), "k.F_ID"},
        {queryText(u"F_NAME", 20), "k.F_NAME"},
        {queryText(u"F_HEADSHIPNAME", 20), "kh.F_NAME"},
        {queryText(u"F_CONSUMEWORKERHEADSHIPNAME", 20), "h.F_NAME"},
        {queryText(u"F_CONSUMEID", 20), "c.F_ID"},
        {queryText(u"F_CONSUMEWORKERID", 20), "w.F_ID"},
        {queryText(u"F_RECEIVEID", 20), "r.F_ID"},
        {queryText(u"F_CHECKOUTID", 20), "r.F_CHECKOUTID"},
        {queryText(u"F_GOODSID", 30), "c.F_GOODSID"},
        {queryText(u"F_GOODSSHOWID", 30), "COALESCE(g.F_ShowID, c.F_GOODSID)"},
        {queryText(u"F_GOODNAME", 100), "g.F_NAME"},
        {amount(u"F_AMOUNT"), "c.F_AMOUNT"},
        {amount(u"F_MONEYFACTOR"), "w.F_MONEYFACTOR"},
        {amount(u"F_DEDUCTFACTOR"), "w.F_DEDUCTFACTOR"},
        {queryText(u"F_DEDUCTTYPE", 10), "w.F_DEDUCTTYPE"},
        {money(u"F_MONEY"), "w.F_MONEY"},
        {money(u"F_DEDUCT"), "w.F_DEDUCT"},
        {money(u"F_GATHERINGSUM"), "c.F_GATHERINGSUM"},
        {count(u"F_ISNAMED"), "CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END"},
        {count(u"F_ISADDCLOCK"), "CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END"},
        {count(u"F_ISSATISFIED"), nullptr},
        {money(u"F_SATISFIEDMONEY"), nullptr},
        {queryText(u"F_WORKERSTATE", 10), "k.F_STATE"},
        {queryText(u"F_USERID", 20), "c.F_USERID"},
        {queryText(u"F_SHOPID", 10), "r.F_SHOPID"},
        {queryText(u"F_WORKERSHOPID", 10), "k.F_SHOPID"},
        {queryText(u"F_CLIENTID", 20), "r.F_CLIENTID"},
        {queryText(u"F_TYPE", 200), "ck.F_TYPE"},
        {queryText(u"F_HANDBRANDID", 10), "r.F_HANDBRANDID"},
        {queryText(u"F_HANDBRANDSHOWID", 10), "hb.F_SHOWID"},
        {queryText(u"F_ROOMID", 10), "r.F_ROOMID"},
        {queryText(u"F_ROOMSHOWID", 10), "rm.F_SHOWID"},
        {queryTyped(u"f_backdatetime", T::DateTime), "w.F_BACKDATETIME"},
        {queryTyped(u"f_outdatetime", T::DateTime), "w.F_OUTDATETIME"},
        {queryTyped(u"F_ENTERDATETIME", T::DateTime),
         "COALESCE(w.F_ENTERDATETIME, c.F_ENTERDATETIME)"},
        {queryTyped(u"f_startdatetime", T::DateTime), "c.F_STARTDATETIME"},
        {queryTyped(u"f_enddatetime", T::DateTime), "c.F_ENDDATETIME"},
        {count(u"F_ISOVERTIME"), "0"},
        {queryText(u"F_MINISTERID", 10), "COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid)"},
        {queryText(u"F_HANDWORKID", 50), "ck.F_HANDWORKID"},
        // The names the satisfaction-card browser reads.
        {queryText(u"F_ID", 20), "w.F_ID"},
        {queryText(u"F_GOODSNAME", 100), "g.F_NAME"},
    };
    return columns;
}

namespace consume_worker {

// The cells a small table's rows give some fields, by the key of each row (column 0 of
// select; column i + 1 fills field i), as a left join to it would read them into the packet.
ByText<std::vector<dataset::Cell>> cellsByKey(ServerContext& ctx, const QString& select,
                                              const QList<const CatalogueField*>& fields,
                                              const QString& what)
{
    ByText<std::vector<dataset::Cell>> out;
    // A filler is used just to convert: it reads a column as the flow's own field would take it,
    // and the finished cell is copied out. The cells can then be put into the flow's rows without
    // another conversion.
    PacketFiller cells(ctx.store.driver(), fields, packetDefs(fields));
    RowReader r(ctx.store.database(), select, {}, what);
    QByteArray buffer;
    const int n = int(fields.size());
    while (r.next()) {
        // A NULL key would match nothing in a join, so such a row is left out instead of being
        // stored under empty text.
        if (r.kind(0) == RowReader::Kind::Null)
            continue;
        std::vector<dataset::Cell> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            cells.read(i, r, i + 1);
            row.push_back(cells.cell(i));
        }
        // If two rows of the small table share a key, the later one replaces the earlier, so a
        // line of the flow is never doubled by the look-up.
        out.insert_or_assign(std::string(bytesAt(r, 0, buffer)), std::move(row));
    }
    return out;
}

// A field the flow fills from a small table: the flow's expression of the row's key, the small
// table, and the field's column among its cells.
struct LookedUpField
{
    const char* field;
    const char* key; // the flow's expression of the key
    int table;       // index into the small tables
    int column;      // of the small table's cells
};

} // namespace consume_worker

// Every clock of the period line by line, with its bill, checkout, item, room, hand tag,
// factors, clock times and satisfaction; aUserID keeps the lines that user entered. A user
// without right 18 (every user's report) sees only the lines he entered, whatever user the
// station names.
OleVariant GetConsumeWorker(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID, const QString& aUserID)
{
    const Choice choice =
        choiceOf(TWorkerRule::GetConsumeWorker, aStartDate, aEndDate, {}, {}, aShopID, {});
    const StoreDriver& d = ctx.store.driver();
    const ActingUser& actor = currentActingUser();
    const QString user = holdsOrTakesRight(ctx, 18) ? aUserID.trimmed() : actor.name.trimmed();
    // Keyed by the technician line's id; several bonuses for one line are added together.
    QHash<QString, Currency> satisfied;
    {
        QVariantList binds;
        QString workersSql;
        QVariantList workerBinds;
        QString sql = satisfiedLinesSql(ctx.store, choice, binds, workersSql, workerBinds);
        // Swaps the column list so that the rows come by technician line instead of by worker. The
        // text searched for has to equal the beginning of satisfiedLinesSql's select to the
        // letter, or the select stays as it was and the sums land under worker numbers.
        sql.replace(u"SELECT w.F_WORKERID, s.F_MONEY, r.F_DATETIME"_s,
                    u"SELECT w.F_ID, s.F_MONEY"_s);
        QSqlQuery q = ctx.store.exec(sql, binds);
        while (q.next())
            satisfied[q.value(0).toString()] += d.readMoney(q.value(1)).value_or(Currency());
    }
    const std::vector<ConsumeWorkerColumn>& columns = consumeWorkerColumns();
    std::vector<CatalogueField> fields;
    QStringList select;
    int satisfiedAt = -1, satisfiedMoneyAt = -1, lineAt = -1;
    // Builds fields and select side by side, one entry each per column, so that index i means the
    // same column in both. The positions of the three fields that the row loop treats specially
    // are noted on the way.
    for (const ConsumeWorkerColumn& c : columns) {
        const int at = int(fields.size());
        if (c.field.name == u"F_ISSATISFIED")
            satisfiedAt = at;
        else if (c.field.name == u"F_SATISFIEDMONEY")
            satisfiedMoneyAt = at;
        else if (c.field.name == u"F_CONSUMEWORKERID")
            lineAt = at;
        fields.push_back(c.field);
        select << (c.expression ? QString::fromLatin1(c.expression) : u"NULL"_s);
    }
    // The items, headships, rooms and hand tags are few beside a year's lines: they are looked
    // up in memory by the bytes of their ids instead of a join per line.
    using consume_worker::LookedUpField;
    // The third value is the index into tables below and the fourth the column among that table's
    // cells. Both lists are matched by position only, so a table or a name moved there has to be
    // moved here too.
    static const LookedUpField lookedUp[] = {
        {"F_HEADSHIPNAME", "k.F_HEADSHIPID", 0, 0},
        {"F_CONSUMEWORKERHEADSHIPNAME", "w.F_HEADSHIPID", 0, 1},
        {"F_GOODSSHOWID", "c.F_GOODSID", 1, 0},
        {"F_GOODNAME", "c.F_GOODSID", 1, 1},
        {"F_GOODSNAME", "c.F_GOODSID", 1, 2},
        {"F_ROOMSHOWID", "r.F_ROOMID", 2, 0},
        {"F_HANDBRANDSHOWID", "r.F_HANDBRANDID", 3, 0},
    };
    // Gives -1 for an unknown name, and the callers use the answer as an index directly; each name
    // they pass must therefore be one of consumeWorkerColumns.
    auto fieldAt = [&](const char* name) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == QLatin1StringView(name))
                return int(i);
        return -1;
    };
    // Returns pointers into fields, which hold because the vector is complete by now and does not
    // grow any more.
    auto fieldsNamed = [&](std::initializer_list<const char*> names) {
        QList<const CatalogueField*> list;
        for (const char* name : names)
            list << &fields[size_t(fieldAt(name))];
        return list;
    };
    // A name is selected once for each field it fills, as with F_NAME for the two headship fields:
    // every field has its own definition, and the cells are made to fit that one.
    const ByText<std::vector<dataset::Cell>> tables[] = {
        consume_worker::cellsByKey(ctx, u"SELECT F_ID, F_NAME, F_NAME FROM T_HEADSHIP"_s,
                                   fieldsNamed({"F_HEADSHIPNAME", "F_CONSUMEWORKERHEADSHIPNAME"}),
                                   u"T_HEADSHIP"_s),
        consume_worker::cellsByKey(ctx, u"SELECT F_ID, F_ShowID, F_NAME, F_NAME FROM T_GOODS"_s,
                                   fieldsNamed({"F_GOODSSHOWID", "F_GOODNAME", "F_GOODSNAME"}),
                                   u"T_GOODS"_s),
        consume_worker::cellsByKey(ctx, u"SELECT F_ID, F_SHOWID FROM T_ROOM"_s,
                                   fieldsNamed({"F_ROOMSHOWID"}), u"T_ROOM"_s),
        consume_worker::cellsByKey(ctx, u"SELECT F_ID, F_SHOWID FROM T_HANDBRAND"_s,
                                   fieldsNamed({"F_HANDBRANDSHOWID"}), u"T_HANDBRAND"_s)};
    // Where each looked-up field sits, and the select column of its key (after the fields').
    struct Looking
    {
        int field, keyColumn, table, column;
    };
    std::vector<Looking> looking;
    QStringList keys;
    // Keys are selected after the fields and shared between entries. With the 44 columns listed
    // above, the worker's headship is column 44, the line's headship 45, the item 46, the room 47
    // and the hand tag 48; the three item fields all look at 46.
    for (const LookedUpField& l : lookedUp) {
        const int field = fieldAt(l.field);
        const QString key = QString::fromLatin1(l.key);
        int keyColumn = int(fields.size()) + int(keys.indexOf(key));
        if (!keys.contains(key)) {
            keyColumn = int(fields.size()) + int(keys.size());
            keys << key;
        }
        // The field's place in the select must remain, or all columns behind it would shift, so
        // its expression is replaced by NULL and not removed.
        select[field] = u"NULL"_s;
        looking.push_back({field, keyColumn, l.table, l.column});
    }
    // An item without a show number of its own shows its id, as COALESCE did.
    const int goodsShowId = fieldAt("F_GOODSSHOWID");
    const int goodsId = fieldAt("F_GOODSID");
    const clock_parts::ClockParts parts = clock_parts::clockParts(ctx.store, choice);
    // Values in the order of the text below: line conditions, worker conditions, user. An empty
    // user adds neither text nor value.
    QVariantList binds = parts.lineBinds;
    binds << parts.workerBinds;
    QString where = parts.lineWhere + u" AND "_s + parts.workerWhere;
    if (!user.isEmpty()) {
        where += u" AND c.F_USERID = ?"_s;
        binds << user;
    }
    const QString sql = u"SELECT "_s + (select + keys).join(u", "_s) +
                        u" FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                        u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
                        u"LEFT JOIN T_CHECKOUT ck ON ck.F_ID = r.F_CHECKOUTID WHERE "_s +
                        where + u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s;
    // A year of a shop's technician lines is 100,000 rows: they go straight from the select
    // into the packet, with no value list per row.
    QList<const CatalogueField*> fieldList;
    for (const CatalogueField& f : fields)
        fieldList << &f;
    // The filler, the field list and fields refer to the same definitions, so fields must outlive
    // the loop and stay unchanged until the packet is taken.
    PacketFiller out(d, fieldList, packetDefs(fieldList));
    RowReader r(ctx.store.database(), sql, binds, u"T_CONSUMEWORKER"_s);
    const int n = int(fields.size());
    // These cells are the same for many rows, so they are built once before the loop. A row
    // without a bonus gets 0 for the flag and a bonus of zero rather than NULL.
    const dataset::Cell notSatisfied = dataset::intToCell(out.def(satisfiedAt), 0);
    const dataset::Cell isSatisfied = dataset::intToCell(out.def(satisfiedAt), 1);
    const dataset::Cell noBonus = dataset::currencyToCell(out.def(satisfiedMoneyAt), Currency());
    const dataset::Cell none;
    QByteArray buffer;
    while (r.next()) {
        // Reads the selected columns straight into the fields of the same index; looked-up fields
        // receive their NULL here and are overwritten in the next step. The two satisfaction
        // fields are left to the end of the row.
        for (int i = 0; i < n; ++i)
            if (i != satisfiedAt && i != satisfiedMoneyAt)
                out.read(i, r, i);
        for (const Looking& l : looking) {
            // Starts as the empty cell, so a NULL key or an id missing from the small table shows
            // as NULL, as a left join would have it.
            const dataset::Cell* cell = &none;
            if (r.kind(l.keyColumn) != RowReader::Kind::Null) {
                const auto& table = tables[l.table];
                const auto found = table.find(bytesAt(r, l.keyColumn, buffer));
                if (found != table.end())
                    cell = &found->second[size_t(l.column)];
            }
            // An unknown item or one whose show number is NULL has no cell to show; the field is
            // then read again from the line's item id.
            if (l.field == goodsShowId && cell->isNull())
                out.read(goodsShowId, r, goodsId);
            else
                out.put(l.field, *cell);
        }
        // When the period has no bonus at all, the line's id is not even turned into a string;
        // otherwise that would be done for each row.
        const auto bonus = satisfied.isEmpty() ? satisfied.cend()
                                               : satisfied.constFind(r.value(lineAt).toString());
        // Having a bonus row is what makes a line satisfied, even if the bonus adds up to zero.
        if (bonus == satisfied.cend()) {
            out.set(satisfiedAt, notSatisfied);
            out.set(satisfiedMoneyAt, noBonus);
        } else {
            out.set(satisfiedAt, isSatisfied);
            out.put(satisfiedMoneyAt,
                    dataset::currencyToCell(out.def(satisfiedMoneyAt), bonus.value()));
        }
        out.endRow();
    }
    return OleVariant(out.packet());
}

// Per worker: clocks, named clocks, add clocks, amount and performance.
OleVariant GetWorkerQueueAmount(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId)
{
    std::vector<CatalogueField> fields{queryText(u"F_WORKERID", 20),
                                       queryText(u"F_SHOWWORKERID", 10), queryText(u"F_NAME", 20),
                                       queryText(u"F_HEADSHIPNAME", 20)};
    // The shared sum columns follow the four head columns, in the same order in which sumCells
    // appends its values to the head below.
    fields.insert(fields.end(), std::begin(kSumFields), std::end(kSumFields));
    const QList<Clock> list =
        clocks(ctx, choiceOf(TWorkerRule::GetWorkerQueueAmount, aStartDate, aEndDate, aStartTime,
                             aEndTime, aShopId, aWorkerId));
    // Grouped by the worker's number, so the rows come out in the text order of that number. The
    // headship shown is that of his first clock in the period, as the clocks arrive in the order
    // of the bills' time.
    const auto sums = summed(
        ctx.store.driver(), list, [](const Clock& c) -> QString { return c.text(WorkerNumber); },
        [](const Clock& c) {
            return QVariantList{c.v[WorkerArchive], c.v[WorkerNumber], c.v[WorkerName],
                                c.v[HeadshipName]};
        });
    QList<QVariantList> rows;
    for (const auto& [key, s] : sums)
        rows << s.head + sumCells(s);
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// ---- TMinisterRule ----

Choice foremanChoice(const RpcMethodInfo& method, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, const QString& aForeman)
{
    Choice c = choiceOf(method, aStart, aEnd, {}, {}, aShopID, {});
    c.foreman = aForeman;
    return c;
}

QList<Clock> foremanClocks(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStart,
                           const QString& aEnd, const QString& aShopID, const QString& aForeman)
{
    QList<Clock> out;
    for (const Clock& c : clocks(ctx, foremanChoice(method, aStart, aEnd, aShopID, aForeman))) {
        // The foreman column falls back to the bill's foreman, which may itself be NULL or blank;
        // with no foreman asked for, such clocks would otherwise be grouped under an empty name.
        if (!c.text(Foreman).trimmed().isEmpty())
            out << c;
    }
    return out;
}

// Number, name and sex of every worker by archive number: foremen and technicians.
struct ForemanPerson
{
    QVariant number, name, sex;
};
QHash<QString, ForemanPerson> foremanPeople(Store& store)
{
    QHash<QString, ForemanPerson> people;
    QSqlQuery q = store.exec(u"SELECT F_ARCHIVESID, F_ID, F_NAME, F_SEX FROM T_WORKER"_s);
    // An archive number held by two worker rows keeps the row read last, since insert replaces an
    // existing entry.
    while (q.next())
        people.insert(q.value(0).toString(), {q.value(1), q.value(2), q.value(3)});
    return people;
}

// How a clock was placed, in the words the foreman reports show.
QString foremanClockInfo(bool aNamed, bool aSelected, bool aAdded)
{
    QString info = aNamed ? u"点钟"_s : aSelected ? u"选钟"_s : u"排钟"_s;
    if (aAdded)
        info += u"(加钟)"_s;
    return info;
}

// What the foreman lines show beyond the clock's own columns, by technician line.
struct ForemanExtra
{
    bool selected = false;
    QVariant entered, checkoutTime, goodsShowId, foremanGoodsId, foremanGoodsShowId,
        foremanGoodsName, roomShowId, originalRoomShowId, roomArea, tagShowId;
    Currency oldPrice, gathering;
};
// Keyed by technician line id for look-ups from the clocks. It restricts by period and shops of
// the bill but neither by checkout nor by the foreman asked for, so it may hold more lines than
// the clocks do; those are simply not looked up.
QHash<QString, ForemanExtra> foremanExtras(ServerContext& ctx, const Choice& choice)
{
    QVariantList binds{TimeKeeping::at(ctx.store, choice.period.from),
                       TimeKeeping::at(ctx.store, choice.period.to)};
    const QString shops = choice.shops.condition(u"r.F_SHOPID"_s, binds);
    // Not each database has this room column; selecting NULL in its place keeps the positions of
    // the columns behind it.
    const QString area =
        ctx.store.hasColumn(u"T_ROOM"_s, u"F_ROOMAREANAME"_s) ? u"rm.F_ROOMAREANAME"_s : u"NULL"_s;
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_ID, w.F_SelClock, w.F_ENTERDATETIME, k.F_DATETIME, g.F_SHOWID, "
        u"c.F_MINISTERGOODSID, mg.F_SHOWID, mg.F_NAME, rm.F_SHOWID, orm.F_SHOWID, "_s +
            area +
            u", h.F_SHOWID, c.F_OLDPRICE, c.F_GATHERINGSUM "
            u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
            u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
            u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
            u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
            u"LEFT JOIN T_GOODS mg ON mg.F_ID = c.F_MINISTERGOODSID "
            u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
            u"LEFT JOIN T_ROOM orm ON orm.F_ID = r.F_ORIGINALROOMID "
            u"LEFT JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
            u"WHERE r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND "_s +
            shops + u" AND COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid) IS NOT NULL"_s,
        binds);
    const StoreDriver& d = ctx.store.driver();
    QHash<QString, ForemanExtra> out;
    while (q.next()) {
        ForemanExtra e;
        e.selected = q.value(1).toInt() == 1;
        e.entered = q.value(2);
        e.checkoutTime = q.value(3);
        e.goodsShowId = q.value(4);
        e.foremanGoodsId = q.value(5);
        e.foremanGoodsShowId = q.value(6);
        e.foremanGoodsName = q.value(7);
        e.roomShowId = q.value(8);
        e.originalRoomShowId = q.value(9);
        e.roomArea = q.value(10);
        e.tagShowId = q.value(11);
        e.oldPrice = d.readMoney(q.value(12)).value_or(Currency());
        e.gathering = d.readMoney(q.value(13)).value_or(Currency());
        out.insert(q.value(0).toString(), e);
    }
    return out;
}

// The clocks a foreman placed, line by line: the foreman, the bill, the item, the technician
// with his headship, how the clock was placed, the prices and the rooms; F_STARTTIMES is the
// clock's amount once it was started, 0 for one never started. A year of three shops is 60,000
// lines: they go from one select straight into the packet, the people looked up by the bytes
// of their archive numbers.
namespace foreman_lines {

// The packet's columns in order. Field below gives each one its index and has to be changed
// together with this list.
const CatalogueField kFields[] = {queryText(u"F_MINISTERID", 20),
                                  queryText(u"F_MINISTERSHOWID", 10),
                                  queryText(u"F_SHOWMINISTERID", 10),
                                  queryText(u"F_MINISTERNAME", 20),
                                  queryText(u"F_MINISTERSEX", 10),
                                  queryText(u"F_RECEIVEID", 20),
                                  queryTyped(u"F_RECEIVEDATETIME", T::DateTime),
                                  queryTyped(u"F_DATETIME", T::DateTime),
                                  queryTyped(u"F_ENTERDATETIME", T::DateTime),
                                  queryText(u"F_MINISTERGOODSSHOWID", 30),
                                  queryText(u"F_MINISTERGOODSNAME", 100),
                                  queryText(u"F_GOODSID", 30),
                                  queryText(u"F_GOODSSHOWID", 30),
                                  queryText(u"F_GOODSNAME", 100),
                                  queryText(u"F_GOODSTYPE1ID", 10),
                                  queryText(u"F_WORKERDEDUCT", 100),
                                  queryTyped(u"F_STARTDATETIME", T::DateTime),
                                  queryTyped(u"F_ENDDATETIME", T::DateTime),
                                  queryText(u"F_CHECKOUTID", 20),
                                  queryTyped(u"F_CHECKOUTDATETIME", T::DateTime),
                                  queryText(u"F_CLOCKINFO", 20),
                                  queryText(u"F_WORKERID", 20),
                                  queryText(u"F_WORKERSHOWID", 10),
                                  queryText(u"F_SHOWWORKERID", 10),
                                  queryText(u"F_WORKERNAME", 20),
                                  queryText(u"F_WORKERSEX", 10),
                                  queryText(u"F_WORKERHEADSHIPID", 10),
                                  queryText(u"F_WORKERHEADSHIPNAME", 20),
                                  count(u"F_ISNAMED"),
                                  count(u"F_ISADDCLOCK"),
                                  money(u"F_PRICE"),
                                  amount(u"F_AMOUNT"),
                                  money(u"F_OLDPRICE"),
                                  money(u"F_GATHERINGSUM"),
                                  money(u"F_MONEY"),
                                  queryText(u"F_ROOMID", 10),
                                  queryText(u"F_ROOMSHOWID", 10),
                                  queryText(u"F_ORIGINALROOMSHOWID", 10),
                                  queryText(u"F_HANDBRANDID", 10),
                                  queryText(u"F_HANDBRANDSHOWID", 10),
                                  queryText(u"F_ROOMAREA", 20),
                                  queryText(u"F_USERID", 20),
                                  queryText(u"F_SHOPID", 10),
                                  amount(u"F_STARTTIMES")};

// The packet's fields by name, in kFields' order.
enum Field
{
    FMinister,
    FMinisterShowId,
    FShowMinisterId,
    FMinisterName,
    FMinisterSex,
    FReceiveId,
    FReceiveTime,
    FDateTime,
    FEntered,
    FMinisterGoodsShowId,
    FMinisterGoodsName,
    FGoodsId,
    FGoodsShowId,
    FGoodsName,
    FGoodsType1Id,
    FWorkerDeduct,
    FStart,
    FEnd,
    FCheckoutId,
    FCheckoutTime,
    FClockInfo,
    FWorkerId,
    FWorkerShowId,
    FShowWorkerId,
    FWorkerName,
    FWorkerSex,
    FHeadshipId,
    FHeadshipName,
    FIsNamed,
    FIsAddClock,
    FPrice,
    FAmount,
    FOldPrice,
    FGathering,
    FMoney,
    FRoomId,
    FRoomShowId,
    FOriginalRoomShowId,
    FHandBrandId,
    FHandBrandShowId,
    FRoomArea,
    FUserId,
    FShopId,
    FStartTimes,
    FieldCount
};
// Catches an entry added to one list and forgotten in the other. It compares the lengths alone, so
// two entries swapped in one of the lists compile without complaint.
static_assert(FieldCount == int(std::size(kFields)));

// The select's columns.
enum Selected
{
    SForeman,
    SReceiveId,
    SReceiveTime,
    SEntered,
    SMinisterGoodsShowId,
    SMinisterGoodsName,
    SGoodsId,
    SGoodsShowId,
    SGoodsName,
    SGoodsType1Id,
    SDeduct,
    SStart,
    SEnd,
    SCheckoutId,
    SCheckoutTime,
    SIsNamed,
    SSelected,
    SIsAddClock,
    SWorkerArchive,
    SWorkerNumber,
    SWorkerName,
    SHeadshipId,
    SHeadshipName,
    SPrice,
    SAmount,
    SOldPrice,
    SGathering,
    SMoney,
    SRoomId,
    SRoomShowId,
    SOriginalRoomShowId,
    SHandBrandId,
    SHandBrandShowId,
    SRoomArea,
    SUserId,
    SShopId
};

// The lines of the clock reads (clock_parts) that name a foreman, in the clocks' order, with
// what the foreman reports show beyond a clock: the line's entry, the checkout's time, the
// foreman's item, the rooms and the hand tag.
QString linesSql(Store& store, const Choice& choice, QVariantList& binds)
{
    const clock_parts::ClockParts parts = clock_parts::clockParts(store, choice);
    binds << parts.lineBinds << parts.workerBinds;
    const QString area =
        store.hasColumn(u"T_ROOM"_s, u"F_ROOMAREANAME"_s) ? u"rm.F_ROOMAREANAME"_s : u"NULL"_s;
    const QString named = choice.smallIsNamed
                              ? u"CASE WHEN w.F_ISNAMED = 1 OR g.F_ISSMALL = 1 THEN 1 ELSE 0 END"_s
                              : u"CASE WHEN w.F_ISNAMED = 1 THEN 1 ELSE 0 END"_s;
    // Where a line has no item of the foreman's own, COALESCE shows the number and name of the
    // line's item in those columns, each decided for itself.
    return u"SELECT COALESCE(NULLIF(c.F_MINISTERID, ''), r.F_Ministerid), r.F_ID, r.F_DATETIME, "
           u"w.F_ENTERDATETIME, COALESCE(mg.F_SHOWID, g.F_SHOWID), COALESCE(mg.F_NAME, g.F_NAME), "
           u"c.F_GOODSID, g.F_SHOWID, g.F_NAME, g.F_GOODSTYPE1ID, w.F_DEDUCT, c.F_STARTDATETIME, "
           u"c.F_ENDDATETIME, r.F_CHECKOUTID, ck.F_DATETIME, "_s +
           named +
           u", w.F_SelClock, CASE WHEN w.F_ISADDCLOCK = 1 THEN 1 ELSE 0 END, w.F_WORKERID, "
           u"k.F_ID, k.F_NAME, w.F_HEADSHIPID, h.F_NAME, c.F_PRICE, c.F_AMOUNT, c.F_OLDPRICE, "
           u"c.F_GATHERINGSUM, w.F_MONEY, r.F_ROOMID, rm.F_SHOWID, orm.F_SHOWID, r.F_HANDBRANDID, "
           u"hb.F_SHOWID, "_s +
           area +
           u", c.F_USERID, r.F_SHOPID "
           u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
           u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
           u"JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
           u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
           u"LEFT JOIN T_GOODS mg ON mg.F_ID = c.F_MINISTERGOODSID "
           u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID "
           u"LEFT JOIN T_CHECKOUT ck ON ck.F_ID = r.F_CHECKOUTID "
           u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
           u"LEFT JOIN T_ROOM orm ON orm.F_ID = r.F_ORIGINALROOMID "
           u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID WHERE "_s +
           parts.lineWhere + u" AND "_s + parts.workerWhere +
           u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s;
}

// A value worked out once for many rows as the packet keeps it; a text longer than its field
// stays whole (the filler widens the field when it is put).
dataset::Cell cellOfValue(const PacketFiller& out, const StoreDriver& d, int field,
                          const QVariant& value)
{
    TFieldDef def = out.def(field);
    if (def.DataType == ftString || def.DataType == ftWideString)
        def.Size = 0;
    return dataset::variantToCell(def, storeRead(d, value, kFields[field].type));
}

// A worker's cells by archive number: number, name and sex, each as the packet keeps it for
// the foreman's fields and the technician's sex. An archive number two worker rows share
// answers the later row, as a look-up table filled in the rows' order does.
struct Person
{
    dataset::Cell number, name, sex, workerSex;
};
// Loads all workers once, since both foremen and technicians are looked up here. The filler is
// needed for its field definitions only; nothing is put into it.
ByText<Person> people(Store& store, const PacketFiller& out)
{
    const StoreDriver& d = store.driver();
    ByText<Person> found;
    QSqlQuery q = store.exec(u"SELECT F_ARCHIVESID, F_ID, F_NAME, F_SEX FROM T_WORKER"_s);
    while (q.next())
        found.insert_or_assign(q.value(0).toString().toStdString(),
                               Person{cellOfValue(out, d, FMinisterShowId, q.value(1)),
                                      cellOfValue(out, d, FMinisterName, q.value(2)),
                                      cellOfValue(out, d, FMinisterSex, q.value(3)),
                                      cellOfValue(out, d, FWorkerSex, q.value(3))});
    return found;
}

} // namespace foreman_lines

// Converts what repeats ahead of the loop, the people and the words for how a clock was placed,
// and then streams the select into the packet. Each row fills the fields in the order of the Field
// list and is closed by endRow.
OleVariant foremanLines(ServerContext& ctx, const Choice& choice)
{
    using namespace foreman_lines;
    const StoreDriver& d = ctx.store.driver();
    const QList<const CatalogueField*> fields = fieldsOf(kFields);
    PacketFiller out(d, fields, packetDefs(fields));
    const ByText<Person> persons = people(ctx.store, out);
    // Its cells are empty, so a foreman or technician whose archive number has no worker row shows
    // NULL for number, name and sex.
    const Person nobody;
    // How a clock was placed: named, chosen, added.
    dataset::Cell clockInfo[2][2][2];
    // Fills all eight combinations ahead of the walk; the three flags of a row then serve as
    // indexes, false being 0 and true being 1.
    for (const bool named : {false, true})
        for (const bool selected : {false, true})
            for (const bool added : {false, true})
                clockInfo[named][selected][added] =
                    cellOfValue(out, d, FClockInfo, foremanClockInfo(named, selected, added));
    auto flag = [](const RowReader& r, int column) {
        return r.kind(column) == RowReader::Kind::Integer ? r.integer(column) == 1
                                                          : r.value(column).toInt() == 1;
    };
    // Writes money with NULL turned into zero, where out.read would leave the field to the cell as
    // stored.
    auto moneyCell = [&](int field, const RowReader& r, int column) {
        out.set(field, dataset::currencyToCell(out.def(field), moneyAt(d, r, column)));
    };
    QVariantList binds;
    RowReader r(ctx.store.database(), linesSql(ctx.store, choice, binds), binds,
                u"T_CONSUMEWORKER"_s);
    QByteArray buffer;
    while (r.next()) {
        // A line without a foreman is not his.
        if (r.kind(SForeman) == RowReader::Kind::Null)
            continue;
        // These tests stand before the first field is filled, so a skipped line leaves no
        // half-filled row behind. Blank text is tested as well as NULL, because the bill's foreman
        // may be an empty text.
        const std::string_view foreman = bytesAt(r, SForeman, buffer);
        if (QString::fromUtf8(foreman.data(), qsizetype(foreman.size())).trimmed().isEmpty())
            continue;
        const auto m = persons.find(foreman);
        // Refers to the entry in persons, not to the buffer, and so stays valid when the buffer is
        // used again for the technician further down.
        const Person& minister = m == persons.end() ? nobody : m->second;
        out.read(FMinister, r, SForeman);
        out.put(FMinisterShowId, minister.number);
        out.put(FShowMinisterId, minister.number);
        out.put(FMinisterName, minister.name);
        out.put(FMinisterSex, minister.sex);
        out.read(FReceiveId, r, SReceiveId);
        out.read(FReceiveTime, r, SReceiveTime);
        out.read(FDateTime, r, SReceiveTime);
        out.read(FEntered, r, SEntered);
        out.read(FMinisterGoodsShowId, r, SMinisterGoodsShowId);
        out.read(FMinisterGoodsName, r, SMinisterGoodsName);
        out.read(FGoodsId, r, SGoodsId);
        out.read(FGoodsShowId, r, SGoodsShowId);
        out.read(FGoodsName, r, SGoodsName);
        out.read(FGoodsType1Id, r, SGoodsType1Id);
        // The commission goes out as text with two decimals, as its field is a text field; 12.5
        // becomes 12.50.
        out.put(FWorkerDeduct,
                cellOfValue(out, d, FWorkerDeduct, moneyAt(d, r, SDeduct).toString(2)));
        out.read(FStart, r, SStart);
        out.read(FEnd, r, SEnd);
        out.read(FCheckoutId, r, SCheckoutId);
        out.read(FCheckoutTime, r, SCheckoutTime);
        out.put(FClockInfo, clockInfo[flag(r, SIsNamed)][flag(r, SSelected)][flag(r, SIsAddClock)]);
        {
            const std::string_view archive = bytesAt(r, SWorkerArchive, buffer);
            const auto w = persons.find(archive);
            out.put(FWorkerSex, w == persons.end() ? nobody.workerSex : w->second.workerSex);
        }
        out.read(FWorkerId, r, SWorkerArchive);
        out.read(FWorkerShowId, r, SWorkerNumber);
        out.read(FShowWorkerId, r, SWorkerNumber);
        out.read(FWorkerName, r, SWorkerName);
        out.read(FHeadshipId, r, SHeadshipId);
        out.read(FHeadshipName, r, SHeadshipName);
        out.read(FIsNamed, r, SIsNamed);
        out.read(FIsAddClock, r, SIsAddClock);
        moneyCell(FPrice, r, SPrice);
        moneyCell(FAmount, r, SAmount);
        moneyCell(FOldPrice, r, SOldPrice);
        moneyCell(FGathering, r, SGathering);
        moneyCell(FMoney, r, SMoney);
        out.read(FRoomId, r, SRoomId);
        out.read(FRoomShowId, r, SRoomShowId);
        out.read(FOriginalRoomShowId, r, SOriginalRoomShowId);
        out.read(FHandBrandId, r, SHandBrandId);
        out.read(FHandBrandShowId, r, SHandBrandShowId);
        out.read(FRoomArea, r, SRoomArea);
        out.read(FUserId, r, SUserId);
        out.read(FShopId, r, SShopId);
        // Started: the clock has a start time that reads as a moment.
        QDate day;
        QTime time;
        // NULL is ruled out first; then either way of reading the cell as a moment is enough. A
        // line of amount 2 shows 2 as its start times when this holds, and 0 when it does not.
        const bool started =
            r.kind(SStart) != RowReader::Kind::Null &&
            (r.dateTime(SStart, day, time) || r.value(SStart).toDateTime().isValid());
        if (started)
            moneyCell(FStartTimes, r, SAmount);
        else
            out.set(FStartTimes, dataset::currencyToCell(out.def(FStartTimes), Currency()));
        out.endRow();
    }
    return OleVariant(out.packet());
}

// Common body of the three foreman detail methods below. They return the same lines and columns
// and differ in the method on whose behalf the shops are read.
OleVariant foremanDetail(ServerContext& ctx, const RpcMethodInfo& method, const QString& aStart,
                         const QString& aEnd, const QString& aShopID, const QString& aForeman)
{
    return foremanLines(ctx, foremanChoice(method, aStart, aEnd, aShopID, aForeman));
}

OleVariant GetMinisterDetail(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                             const QString& aShopID, const QString& aWorkerID)
{
    return foremanDetail(ctx, TMinisterRule::GetMinisterDetail, aStart, aEnd, aShopID, aWorkerID);
}

OleVariant GetMinisterAnalysisA(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                const QString& aShopID, const QString& aMinisterArchiveID)
{
    return foremanDetail(ctx, TMinisterRule::GetMinisterAnalysisA, aStart, aEnd, aShopID,
                         aMinisterArchiveID);
}

OleVariant GetMinisterAnalysis(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                               const QString& aShopID, const QString& aMinisterArchiveID)
{
    return foremanDetail(ctx, TMinisterRule::GetMinisterAnalysis, aStart, aEnd, aShopID,
                         aMinisterArchiveID);
}

// Per foreman: the clocks he placed in rotation, chosen and requested.
OleVariant GetMinisterStatistics(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID, const QString& aWorkerID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_MINISTERID", 20),   queryText(u"F_SHOWMINISTERID", 10),
        queryText(u"F_MINISTERNAME", 20), count(u"F_PLANCOUNT"),
        count(u"F_SELECTCOUNT"),          count(u"F_NAMEDCOUNT")};
    const RpcMethodInfo& method = TMinisterRule::GetMinisterStatistics;
    const QList<Clock> list = foremanClocks(ctx, method, aStart, aEnd, aShopID, aWorkerID);
    const QHash<QString, ForemanExtra> extras =
        foremanExtras(ctx, foremanChoice(method, aStart, aEnd, aShopID, aWorkerID));
    const QHash<QString, ForemanPerson> people = foremanPeople(ctx.store);
    std::map<QString, std::array<int, 3>> sums;
    for (const Clock& c : list) {
        // A foreman met for the first time starts with three zeros. The places are rotation,
        // chosen and requested, in the order of the count fields.
        auto& s = sums[c.text(Foreman)];
        // Each clock counts once, and requested goes before chosen: a clock that is both raises
        // the requested count alone, matching the order in foremanClockInfo.
        if (c.flag(IsNamed))
            ++s[2];
        else if (extras.value(c.text(LineId)).selected)
            ++s[1];
        else
            ++s[0];
    }
    QList<QVariantList> rows;
    for (const auto& [foreman, s] : sums) {
        const ForemanPerson p = people.value(foreman);
        rows << QVariantList{foreman, p.number, p.name, s[0], s[1], s[2]};
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

bool isNamed(const Clock& c)
{
    return c.flag(IsNamed);
}

// Per foreman and technician: the requested clocks the foreman brought him.
OleVariant GetMinisterNamedStatics(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                   const QString& aShopID, const QString& aMinisterArchiveID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_MINISTERID", 20),   queryText(u"F_MINISTERSHOWID", 10),
        queryText(u"F_MINISTERNAME", 20), queryText(u"F_MINISTERSEX", 10),
        queryText(u"F_WORKERID", 20),     queryText(u"F_WORKERSHOWID", 10),
        queryText(u"F_WORKERNAME", 20),   count(u"F_COUNT")};
    // The small-item rule is not set for this read, so the test uses the named flag as the
    // Choice's default makes it.
    const QList<Clock> list = only(foremanClocks(ctx, TMinisterRule::GetMinisterNamedStatics,
                                                 aStart, aEnd, aShopID, aMinisterArchiveID),
                                   &isNamed);
    const QHash<QString, ForemanPerson> people = foremanPeople(ctx.store);
    // Sorted by foreman and then technician, both by archive number as text. People are looked up
    // afterwards, once per pair; one without a worker row shows empty cells for number and name.
    std::map<std::pair<QString, QString>, int> counts;
    for (const Clock& c : list)
        ++counts[{c.text(Foreman), c.text(WorkerArchive)}];
    QList<QVariantList> rows;
    for (const auto& [key, n] : counts) {
        const ForemanPerson m = people.value(key.first);
        const ForemanPerson w = people.value(key.second);
        rows << QVariantList{key.first, m.number, m.name, m.sex, key.second, w.number, w.name, n};
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The free lines of the period's bills that name the foreman.
OleVariant GetMinisterGratistConsume(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                     const QString& aShopID, const QString& aMinisterArchiveID)
{
    static const CatalogueField fields[] = {queryText(u"F_ID", 20),
                                            queryText(u"F_RECEIVEID", 20),
                                            queryTyped(u"F_RECEIVEDATETIME", T::DateTime),
                                            queryTyped(u"F_DATETIME", T::DateTime),
                                            queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"F_GOODSTYPEID", 10),
                                            queryText(u"F_GOODSTYPENAME", 20),
                                            queryText(u"F_GOODSTYPE1ID", 10),
                                            queryText(u"F_GOODSTYPE1NAME", 20),
                                            money(u"F_GOODSPRICE"),
                                            money(u"F_PRICE"),
                                            amount(u"F_AMOUNT"),
                                            queryText(u"F_REMARK", 250),
                                            queryText(u"F_USERID", 20),
                                            queryText(u"F_RECEIVEUSERID", 20),
                                            queryText(u"F_SHOPID", 10),
                                            queryText(u"F_STATE", 10),
                                            queryText(u"F_ROOMID", 10),
                                            queryText(u"F_HANDBRANDID", 10),
                                            queryTyped(u"F_STARTDATETIME", T::DateTime),
                                            queryTyped(u"F_ENDDATETIME", T::DateTime),
                                            queryText(u"F_CHECKOUTID", 20),
                                            queryText(u"F_ROOMAREA", 20),
                                            queryText(u"F_MINISTERID", 10),
                                            queryText(u"F_MINISTERSHOWID", 10),
                                            queryText(u"F_MINISTERNAME", 20)};
    // Built from T_GRATISTCONSUME and not from the clock conditions: unpaid bills count as well,
    // and the foreman has to be named on the free line itself, with no falling back to the bill's.
    const Period p = period(aStart, aEnd);
    QVariantList binds{TimeKeeping::at(ctx.store, p.from), TimeKeeping::at(ctx.store, p.to)};
    // The shop condition appends its values to binds after the two bounds, and the foreman's value
    // follows; the text is put together in the same sequence.
    QString where = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND "_s +
                    readShops(TMinisterRule::GetMinisterGratistConsume, aShopID)
                        .condition(u"r.F_SHOPID"_s, binds);
    if (!aMinisterArchiveID.trimmed().isEmpty()) {
        where += u" AND x.F_MINISTERID = ?"_s;
        binds << aMinisterArchiveID.trimmed();
    } else {
        where += u" AND x.F_MINISTERID IS NOT NULL AND x.F_MINISTERID <> ''"_s;
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT x.F_ID, x.F_RECEIVEID, r.F_DATETIME, r.F_DATETIME, x.F_GOODSID, "
        u"COALESCE(NULLIF(x.F_GOODSNAME, ''), g.F_NAME), g.F_GOODSTYPEID, t.F_NAME, "
        u"g.F_GOODSTYPE1ID, t1.F_NAME, g.F_PRICE, x.F_PRICE, x.F_AMOUNT, x.F_REMARK, "
        u"r.F_USERID, r.F_USERID, r.F_SHOPID, x.F_STATE, r.F_ROOMID, r.F_HANDBRANDID, "
        u"x.F_STARTDATETIME, x.F_ENDDATETIME, r.F_CHECKOUTID, x.F_ROOMAREA, x.F_MINISTERID, "
        u"m.F_ID, m.F_NAME "
        u"FROM T_GRATISTCONSUME x JOIN T_RECEIVE r ON r.F_ID = x.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = x.F_GOODSID "
        u"LEFT JOIN T_GOODSTYPE1 t1 ON t1.F_ID = g.F_GOODSTYPE1ID "
        u"LEFT JOIN T_GOODSTYPE t ON t.F_ID = g.F_GOODSTYPEID "
        u"LEFT JOIN T_WORKER m ON m.F_ARCHIVESID = x.F_MINISTERID WHERE "_s +
            where + u" ORDER BY r.F_DATETIME, x.F_ID"_s,
        binds);
    const StoreDriver& d = ctx.store.driver();
    constexpr int columns = int(std::size(fields));
    QList<QVariantList> rows;
    QSet<QString> seen; // a foreman's archive number held by two worker rows
    // The join to the worker table repeats a free line when its foreman's archive number belongs
    // to two worker rows. The first row read is kept and later ones with the same line id are
    // passed over, so prices and amounts do not appear twice.
    while (q.next()) {
        if (seen.contains(q.value(0).toString()))
            continue;
        seen.insert(q.value(0).toString());
        QVariantList row;
        // The select has one column per field in the same order, so cells are copied by position;
        // a new field needs its column at the same place.
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        // Columns 10, 11 and 12 are the item's list price, the price of the line and its amount;
        // they are replaced by Currency values, with zero for NULL.
        for (int i : {10, 11, 12})
            row[i] = QVariant::fromValue(d.readMoney(q.value(i)).value_or(Currency()));
        rows << row;
    }
    return rowsPacket(d, fields, rows);
}

} // namespace
} // namespace worker_performance

// Connects the method descriptions of the worker and foreman rules to the functions above. A
// function takes effect for callers once it is listed here, and its parameters must agree with
// those of its description. One foreman method is registered as not supported instead of being
// left out.
void registerWorkerPerformance(RpcDispatcher& d)
{
    using namespace worker_performance;
    namespace W = TWorkerRule;
    namespace M = TMinisterRule;
    ServerClass(d)
        .method(W::GetWorkerDetial, &GetWorkerDetial)
        .method(W::GetWorkerService, &GetWorkerService)
        .method(W::GetWorkerServiceNamed, &GetWorkerServiceNamed)
        .method(W::GetWorkerGoods, &GetWorkerGoods)
        .method(W::GetWorkerSuppleMent, &GetWorkerSuppleMent)
        .method(W::GetWorkerSatisfied, &GetWorkerSatisfied)
        .method(W::GetWorkerExpendGoods, &GetWorkerExpendGoods)
        .method(W::GetWorkerExpendGoodsCollect, &GetWorkerExpendGoodsCollect)
        .method(W::GetConsumeWorker, &GetConsumeWorker)
        .method(W::GetWorkerQueueAmount, &GetWorkerQueueAmount)
        .method(M::GetMinisterDetail, &GetMinisterDetail)
        .method(M::GetMinisterStatistics, &GetMinisterStatistics)
        .method(M::GetMinisterAnalysis, &GetMinisterAnalysis)
        .method(M::GetMinisterNamedStatics, &GetMinisterNamedStatics)
        .method(M::GetMinisterAnalysisA, &GetMinisterAnalysisA)
        .notSupported(M::GetMinisterNamedStaticsA)
        .method(M::GetMinisterGratistConsume, &GetMinisterGratistConsume);
}
