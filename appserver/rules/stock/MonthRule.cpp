// The months of the books, the month-end closing, and the clearing and resuming of history.

#include "BackOfficeReads.h"
#include "DayLockRule.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/MonthRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "dataset/DataPacket.h"

#include <QDate>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace month_rule {
namespace {

// The month after aMonth in its own form ("yyyymm", or "yyyy-MM" as older books keep it);
// empty for a text that is no month.
QString nextMonth(const QString& aMonth)
{
    // The length alone decides the form: 7 characters are read as "2024-12", anything else as
    // "202412".
    const QString form = aMonth.size() == 7 ? u"yyyy-MM"_s : u"yyyyMM"_s;
    const QDate d = QDate::fromString(aMonth, form);
    // A date read without a day falls on the 1st, so adding a month cannot be cut short by a
    // shorter month. The year rolls over too: "202412" gives "202501", and "2024-12" gives
    // "2025-01".
    return d.isValid() ? d.addMonths(1).toString(form) : QString();
}

using MonthStock::OpenMonth;

OpenMonth openMonth(ServerContext& ctx, const QString& aShopID)
{
    return MonthStock::openMonth(ctx.store, aShopID);
}

// The month list has no station layout of its own beyond its three columns: its rows as the
// store keeps them.
OleVariant GetAll(ServerContext& ctx)
{
    return BackOffice::ownTableRows(ctx, u"T_MONTH"_s, {}, {}, u"F_NAME"_s);
}

QString GetCurMonth(ServerContext& ctx, const QString& aShopID)
{
    // The current and the last month come from the same OpenMonth lookup, as its name and last;
    // GetLastMonth differs only in the field it takes.
    return openMonth(ctx, readShop(TMonthRule::GetCurMonth, aShopID)).name;
}

QString GetLastMonth(ServerContext& ctx, const QString& aShopID)
{
    return openMonth(ctx, readShop(TMonthRule::GetLastMonth, aShopID)).last;
}

OleVariant GetMonthFinancialAll(ServerContext& ctx)
{
    return BackOffice::ownTableRows(ctx, u"T_MONTHFINANCIAL"_s, {}, {}, u"F_SHOPID, F_NAME"_s);
}

OleVariant GetMonthByBetweenMonth(ServerContext& ctx, const QString& aStartMonth,
                                  const QString& aEndMonth)
{
    // Both ends are included. The months are compared as text, which follows time as long as they
    // share one form, since the year comes first and the month is zero-padded.
    return BackOffice::ownTableRows(ctx, u"T_MONTH"_s, u"F_NAME >= ? AND F_NAME <= ?"_s,
                                    {aStartMonth, aEndMonth}, u"F_NAME"_s);
}

// The month row the closing appends: the new current month of the shop and the month it
// closes, as the station sent them.
struct Closing
{
    // Empty for the closing that belongs to no shop; that one also moves the current month in
    // T_MONTH.
    QString shop;
    QString month; // the one closed
    QString next;
};

// Looks through the change set for the first inserted T_MONTHFINANCIAL row marked as current and
// takes shop, closed month and new month from it. Other tables, other rows and rows without a
// readable packet are passed over; if nothing fits it throws, so the caller never gets a
// half-filled Closing.
Closing closingOf(const QList<DeltaSave::ChangeSetRow>& rows)
{
    for (const DeltaSave::ChangeSetRow& row : rows) {
        if (row.table.compare(u"T_MONTHFINANCIAL"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto delta = DeltaSave::packetIn(row.delta);
        if (!delta)
            continue;
        // A field the packet lacks and a null value both come back as an empty string, so the
        // comparisons need no separate checks.
        const auto text = [&](int r, QStringView field) {
            const int f = delta->fieldIndex(field);
            return f >= 0 && !delta->isNull(r, f) ? delta->value(r, f).toString().trimmed()
                                                  : QString();
        };
        for (int r = 0; r < delta->recordCount(); ++r) {
            if (delta->status(r) == dataset::RecordStatus::Inserted &&
                text(r, u"F_ISCURMONTH") == u"1"_s)
                return {text(r, u"F_SHOPID"), text(r, u"F_LASTMONTH"), text(r, u"F_NAME")};
        }
    }
    throw EDatabaseError(u"月结数据缺少新的当前月份"_s);
}

// The month-end of one shop, in one transaction. The station says which month it closes;
// the server checks it is still the shop's open month, so that of two stations closing at
// once one closes and the other is refused, and works out the next month's stock from its
// own rows: what the station computed is not taken.
void SaveMonthFinished(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                       QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TMonthRule.SaveMonthFinished"_s, oErrorCount, oMessage, [&] {
        const Closing c = closingOf(DeltaSave::changeSetRows(aAllData));
        if (!c.shop.isEmpty() && !ctx.actor().mayActOnShop(c.shop))
            throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
        const OpenMonth open = openMonth(ctx, c.shop);
        // A stale station stops here: if it sends 202404 while the shop's open month is already
        // 202405, nothing has been written yet.
        if (open.name.isEmpty() || c.month != open.name)
            throw EDatabaseError(
                u"月份[%1]已经月结, 当前月份是[%2], 请重新登录后再操作"_s.arg(c.month, open.name));
        // The new month is worked out again and must match in form as well: closing 202412 accepts
        // 202501 but not 2025-01. This also stops gaps and repeats in the chain of months.
        if (c.next != nextMonth(c.month))
            throw EDatabaseError(u"新月份[%1]不是[%2]的下一个月"_s.arg(c.next, c.month));
        // The claim on the shop's open month comes first: a second closing waits here and
        // then finds the month closed.
        const int claimed =
            ctx.store
                .exec(u"UPDATE T_MONTHFINANCIAL SET F_ISCURMONTH = 0 WHERE "
                      u"COALESCE(F_SHOPID, '') = COALESCE(?, '') AND F_ISCURMONTH = 1 "
                      u"AND F_NAME = ?"_s,
                      {c.shop, c.month})
                .numRowsAffected();
        // Tells apart the two reasons for an update that claimed nothing: the month's row exists
        // but is no longer current, or the shop has no row for that month at all.
        QSqlQuery had =
            ctx.store.exec(u"SELECT COUNT(*) FROM T_MONTHFINANCIAL WHERE COALESCE(F_SHOPID, '') = "
                           u"COALESCE(?, '') AND F_NAME = ?"_s,
                           {c.shop, c.month});
        // Only the first of these is refused. With claimed 0 and a count of 0 the closing goes on,
        // and the insert below writes the first row for the new month.
        if (claimed != 1 && had.next() && had.value(0).toInt() > 0)
            throw EDatabaseError(u"月份[%1]已经月结, 请重新登录后再操作"_s.arg(c.month));
        // The key is the new month followed by the shop, for example 202501 and shop 02 give
        // 20250102. F_LASTMONTH links the row back to the month just closed.
        ctx.store.exec(u"INSERT INTO T_MONTHFINANCIAL (F_ID, F_NAME, F_ISCURMONTH, F_LASTMONTH, "
                       u"F_SHOPID) VALUES (?, ?, 1, ?, ?)"_s,
                       {QString(c.next + c.shop), c.next, c.month, c.shop});
        // T_MONTH is the list common to the shops, so its current mark moves only with the closing
        // that has no shop. The old mark has to be cleared before the new month is written below,
        // or it would be wiped from the new row as well.
        if (c.shop.isEmpty())
            ctx.store.exec(u"UPDATE T_MONTH SET F_ISCURMONTH = 0 WHERE F_ISCURMONTH = 1"_s);
        // Another closing may have added this month already, as several shops pass through the
        // same one. A shop's closing adds a missing month with the mark at 0 and leaves an
        // existing row alone.
        if (!ctx.store.exec(u"SELECT 1 FROM T_MONTH WHERE F_NAME = ?"_s, {c.next}).next())
            ctx.store.exec(
                u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) VALUES (?, ?, ?)"_s,
                {c.next, c.shop.isEmpty() ? 1 : 0, c.month});
        else if (c.shop.isEmpty())
            ctx.store.exec(u"UPDATE T_MONTH SET F_ISCURMONTH = 1 WHERE F_NAME = ?"_s, {c.next});
        // Carrying the stock over comes last but inside the same transaction, so the month change
        // and the new month's stock belong together.
        MonthStock::carryForward(ctx.store, c.shop, c.month, c.next);
    });
}

// ---- Clearing and resuming history ----

// A table whose rows belong to the kind's main rows through link = the main row's parent
// column (its number, which need not be its key).
struct Dependent
{
    // The rows of this table have no period, shop or member condition of their own; they follow
    // whichever main rows are picked.
    QString table;
    QString link;
    // Most links point at the main row's key. T_SUPPLEMENTWORKER instead refers to F_AUTOID of
    // T_SUPPLEMENT.
    QString parent = u"F_ID"_s;
};

// Describes one sort of history to move() as data: which tables, which date and shop columns, and
// whether days must be locked. A further sort needs an entry in kind() and a handler that names
// it.
struct Kind
{
    QString name;     // as the journal names it
    QString table;    // the main rows
    QStringList date; // the first of these the table has dates the rows
    // When set, clearing first requires the days of the picked rows to be locked, see
    // checkDaysLocked. Resuming does not ask for it.
    bool money = false;
    QList<Dependent> dependents{};
    // The column the shop filter and the day-lock check use; the card change log overrides it with
    // F_CURSHOPID.
    QString shop = u"F_SHOPID"_s;
};

// The order is the preference: where a table has both columns, F_CLIENTID is the one compared.
const QStringList kMember = {u"F_CLIENTID"_s, u"F_MEMBERID"_s};

// Answers the first candidate that the table really has in this database, or an empty string when
// it has none.
QString firstColumn(Store& store, const QString& table, const QStringList& candidates)
{
    for (const QString& c : candidates)
        if (store.hasColumn(table, c))
            return c;
    return {};
}

// T_CHECKOUT, for instance, is archived in KIV_CLEARED_T_CHECKOUT. Each table has its own archive,
// which is what lets moveRows copy column by column.
QString archiveOf(const QString& table)
{
    return u"KIV_CLEARED_"_s + table;
}

// The comparison ignores case because database drivers may report table names in a different case
// from the one used here.
bool exists(Store& store, const QString& table)
{
    return store.database().tables().contains(table, Qt::CaseInsensitive);
}

// The columns of a table the database holds, as the schema lists them.
QStringList columnsOf(Store& store, const QString& table)
{
    // Only columns found both in the schema and in the database are listed, so a database lacking
    // some of them can still be copied. A column the schema does not know is not carried by
    // moveRows.
    QStringList columns;
    if (const SchemaTable* t = StoreSchema::table(table))
        for (const SchemaColumn& c : t->columns)
            if (store.hasColumn(table, c.name))
                columns << c.name;
    return columns;
}

// Where the kind's main rows of the period, shop and member are, in table (the live one or
// its archive).
struct Selection
{
    QString where;
    QVariantList binds;
};

// Builds the condition once for use on either the live table or the archive: the column names
// carry no table prefix and are looked up in the live table for both directions. Every condition
// that adds a placeholder adds its bind in the same step, so the order is period, shop, member;
// that order must hold, since the placeholders are matched by position.
Selection selectionOf(ServerContext& ctx, const Kind& kind, const QString& start,
                      const QString& end, const QString& shop, const QString& member,
                      const QString& extra)
{
    Selection s;
    const QString date = firstColumn(ctx.store, kind.table, kind.date);
    // The column type is handed to periodWhere along with the period; a date column the schema
    // does not list is treated as a date with time.
    const SchemaColumn* column = StoreSchema::table(kind.table)->column(date);
    s.where = BackOffice::periodWhere(
        ctx.store, date, column ? column->type : CatalogueFieldType::DateTime, start, end, s.binds);
    // An empty shop adds no condition, so rows of every shop are picked. ClearArrearage relies on
    // this.
    if (!shop.isEmpty()) {
        s.where += u" AND %1 = ?"_s.arg(kind.shop);
        s.binds << shop;
    }
    if (!member.trimmed().isEmpty()) {
        const QString column = firstColumn(ctx.store, kind.table, kMember);
        // A member was asked for but the table has no member column. The condition then matches
        // nothing; leaving it out would move everybody's rows.
        if (column.isEmpty())
            s.where += u" AND 1 = 0"_s;
        else {
            s.where += u" AND %1 = ?"_s.arg(column);
            s.binds << member.trimmed();
        }
    }
    // The extra condition goes in as finished SQL and has no bind, so it must be fixed text from
    // this code and never something a station sent.
    if (!extra.isEmpty())
        s.where += u" AND "_s + extra;
    return s;
}

// Moves the rows of table that sel picks (its own or through link) from one table to the
// other, the archive's clear id set or dropped. Answers the rows moved.
int moveRows(Store& store, const QString& from, const QString& to, const QString& table,
             const QString& where, const QVariantList& binds, std::optional<qint64> clearId)
{
    // The list is taken from the live table's name in both directions, so copying out and copying
    // back use the same columns.
    const QStringList columns = columnsOf(store, table);
    const QString list = columns.join(u", "_s);
    QVariantList insertBinds = binds;
    QString insert;
    // With a clear id the rows are going into the archive and are stamped with it. Without one
    // they are coming back, and F_CLEARID is simply not among the copied columns.
    if (clearId) {
        insert =
            u"INSERT INTO %1 (%2, F_CLEARID) SELECT %2, CAST(? AS INTEGER) FROM %3 WHERE %4"_s.arg(
                to, list, from, where);
        // The id's placeholder stands in the SELECT list, ahead of those in WHERE, so its bind
        // must come first: start, end, shop becomes id, start, end, shop.
        insertBinds.prepend(*clearId);
    } else {
        insert = u"INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4"_s.arg(to, list, from, where);
    }
    // Copy first, then delete by the same condition; the other way round there would be nothing
    // left to copy. The delete uses the original binds, because it has no placeholder for the
    // clear id.
    const int moved = store.exec(insert, insertBinds).numRowsAffected();
    store.exec(u"DELETE FROM %1 WHERE %2"_s.arg(from, where), binds);
    TKivLogger::Log(SynLogLevel::sllInfo, u"%1 -> %2: %3 行"_s.arg(from, to).arg(moved));
    return moved;
}

// Money rows may leave the books only once their days are locked.
void checkDaysLocked(ServerContext& ctx, const Kind& kind, const Selection& sel)
{
    const QString date = firstColumn(ctx.store, kind.table, kind.date);
    // DISTINCT reduces the check to one per shop and point in time, however many rows share them.
    QSqlQuery q = ctx.store.exec(
        u"SELECT DISTINCT %1, %2 FROM %3 WHERE %4"_s.arg(kind.shop, date, kind.table, sel.where),
        sel.binds);
    while (q.next()) {
        const QDateTime at = storedDateTime(q.value(1));
        // The first unlocked day ends the whole clearing by exception. As this runs before any row
        // is moved, a period is never cleared only up to that day.
        if (!DayLocks::isLocked(ctx.store, q.value(0).toString(), at))
            throw EDatabaseError(u"%1 尚未日结, 不能清空%2数据"_s.arg(
                at.toString(u"yyyy-MM-dd HH:mm:ss"_s), kind.name));
    }
}

// Moves the kind's rows one way, in one transaction, and journals it. clearing: into the
// archives under a new clear id; else back out of them.
bool move(ServerContext& ctx, const Kind& kind, bool clearing, const QString& start,
          const QString& end, const QString& shop, const QString& member, const QString& extra,
          QString& oMessage)
{
    // The message starts empty, so the early answer of true below does not leave an old text with
    // the caller.
    oMessage.clear();
    // A kind whose table this database never kept has nothing to clear.
    if (!exists(ctx.store, kind.table) || !exists(ctx.store, archiveOf(kind.table)))
        return true;
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // Worked out once from the live table and shared by the lock check, the dependents and the
        // main rows, so all of them speak of the same set.
        const Selection live = selectionOf(ctx, kind, start, end, shop, member, extra);
        if (clearing && kind.money)
            checkDaysLocked(ctx, kind, live);
        // Resuming takes a number as well, since the journal row written at the end needs one in
        // either direction.
        const qint64 clearId = IdCounter::reserveWithin(ctx.store, u"KIV_CLEARING"_s, {}, 1);
        // The side on which the main rows are now. The dependents' subquery must look there, so it
        // changes with the direction.
        const QString from = clearing ? kind.table : archiveOf(kind.table);
        int rows = 0;
        // Dependents go before the main rows, because they are found through them. Once the main
        // rows had left, the subquery would be empty and the payments or workers would stay
        // behind.
        for (const Dependent& d : kind.dependents) {
            // A dependent table that this database lacks, that has no archive, or that misses the
            // link column is skipped without stopping the rest.
            if (!exists(ctx.store, d.table) || !exists(ctx.store, archiveOf(d.table)) ||
                !ctx.store.hasColumn(d.table, d.link))
                continue;
            // For payments of a checkout this reads F_CHECKOUTID IN (SELECT F_ID FROM T_CHECKOUT
            // WHERE ...); when resuming, the inner table is KIV_CLEARED_T_CHECKOUT. The outer part
            // adds no placeholder, so the selection's binds fit unchanged.
            const QString where =
                u"%1 IN (SELECT %2 FROM %3 WHERE %4)"_s.arg(d.link, d.parent, from, live.where);
            rows += clearing ? moveRows(ctx.store, d.table, archiveOf(d.table), d.table, where,
                                        live.binds, clearId)
                             : moveRows(ctx.store, archiveOf(d.table), d.table, d.table, where,
                                        live.binds, std::nullopt);
        }
        // The main rows leave last, and their number is added to that of the dependents.
        rows += clearing ? moveRows(ctx.store, kind.table, archiveOf(kind.table), kind.table,
                                    live.where, live.binds, clearId)
                         : moveRows(ctx.store, archiveOf(kind.table), kind.table, kind.table,
                                    live.where, live.binds, std::nullopt);
        // The journal row is written even when nothing matched. F_ROWS counts dependents too: 3
        // checkouts with 4 payments give 7. F_RESUMED is 0 for a clearing and 1 for a resume.
        ctx.store.exec(
            u"INSERT INTO KIV_CLEARING (F_CLEARID, F_KIND, F_DATETIME, F_USERNAME, "
            u"F_SHOPID, F_MEMBERID, F_STARTDATETIME, F_ENDDATETIME, F_ROWS, "
            u"F_RESUMED) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {clearId, kind.name,
             storeValue(ctx.store.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime),
             ctx.actor().name, shop, member.trimmed(), start.left(30), end.left(30), rows,
             clearing ? 0 : 1});
    });
}

// Finds a kind by its exact name. The same text is written to the journal as F_KIND, so renaming
// an entry means changing the handlers and parting from the names in older journal rows.
const Kind& kind(QStringView name)
{
    // Static, so the reference handed out stays valid after the call. An entry that gives no money
    // flag or dependents gets false and an empty list, and its shop column is F_SHOPID unless it
    // says otherwise.
    static const QList<Kind> kinds = {
        {u"充值"_s,
         u"T_SUPPLEMENT"_s,
         {u"F_DATETIME"_s},
         true,
         {{u"T_SUPPLEMENTPAYMENT"_s, u"F_SUPPLEMENTID"_s},
          {u"T_SUPPLEMENTWORKER"_s, u"F_SUPPLEMENTID"_s, u"F_AUTOID"_s},
          {u"T_SUPPLEMENTBYTIME"_s, u"F_SUPPLEMENTID"_s}}},
        {u"收银"_s,
         u"T_CHECKOUT"_s,
         {u"F_DATETIME"_s},
         true,
         {{u"T_CHECKOUTPAYMENT"_s, u"F_CHECKOUTID"_s}, {u"T_RECEIVE"_s, u"F_CHECKOUTID"_s}}},
        {u"预定"_s,
         u"T_DESTINE"_s,
         {u"F_STARTDATETIME"_s, u"F_DATETIME"_s},
         false,
         {{u"T_DESTINEWORKER"_s, u"F_DESTINEID"_s}}},
        {u"考勤"_s, u"T_ATTENDANCE"_s, {u"F_DATETIME"_s}},
        {u"积分兑换"_s, u"T_INTEGRALCHANGE"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"次卡消费"_s, u"T_MEMBERCOST"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"次卡购买"_s, u"T_SUPPLEMENTAMOUNT"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"按次消费"_s, u"T_CONSUMEBYTIME"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"入库单"_s, u"T_STOCKINDETAIL"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"出库单"_s, u"T_TAKEOUTDETAIL"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"调整单"_s, u"T_ADJUSTDETAIL"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"调拨单"_s, u"T_ATTEMPER"_s, {u"F_DATE"_s, u"F_DATETIME"_s}},
        {u"转卡/换卡"_s, u"T_CARDCHANGELOG"_s, {u"F_DATETIME"_s}, false, {}, u"F_CURSHOPID"_s},
        {u"欠还款"_s, u"T_ARREARAGE"_s, {u"F_DATE"_s, u"F_DATETIME"_s}, true},
        {u"会员停卡记录"_s, u"T_CLIENTSTATECHANGELOG"_s, {u"F_DATETIME"_s}},
        {u"数据上传日志"_s, u"T_DATAUPLOADLOG"_s, {u"F_DATETIME"_s}},
    };
    for (const Kind& k : kinds)
        if (k.name == name)
            return k;
    // Reached only when a handler passes a name that is not in the list above.
    throw EDatabaseError(u"没有这类数据: "_s + name.toString());
}

// The method is a template argument so that readShop is told which call the shop argument belongs
// to; each handler must name its own method here.
template <auto& Method> QString shopOf(const QString& aShopID)
{
    return readShop(Method, aShopID);
}

// The unnamed flag is accepted to fit the call's signature and has no effect; the same holds for
// the other handlers with an unnamed bool.
bool ClearConsumeByTime(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                        const QString& aShopID, const QString& aMemberID, bool, QString& oMessage)
{
    return move(ctx, kind(u"按次消费"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearConsumeByTime>(aShopID), aMemberID, {}, oMessage);
}

bool ClearDestine(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                  const QString& aShopID, const QString& aMemberID, bool, QString& oMessage)
{
    // Bookings are picked by F_STARTDATETIME where the table has it, and by F_DATETIME only
    // otherwise.
    return move(ctx, kind(u"预定"), true, aStart, aEnd, shopOf<TMonthRule::ClearDestine>(aShopID),
                aMemberID, {}, oMessage);
}

// aGatheringType 0: every checkout; 1: those of no member.
bool ClearGathering(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                    const QString& aShopID, const QString& aMemberID, bool, int aGatheringType,
                    QString& oMessage)
{
    // Refused before move() is called, so no transaction is opened and the journal gets no row.
    if (aGatheringType != 0 && aGatheringType != 1) {
        oMessage = u"收银数据类型只能是 0 (全部) 或 1 (非会员)"_s;
        return false;
    }
    // For type 1 both NULL and an empty text count as no member. A member id sent along with type
    // 1 finds nothing, as both conditions are then on F_CLIENTID.
    return move(ctx, kind(u"收银"), true, aStart, aEnd, shopOf<TMonthRule::ClearGathering>(aShopID),
                aMemberID,
                aGatheringType == 1 ? u"(F_CLIENTID IS NULL OR F_CLIENTID = '')"_s : QString(),
                oMessage);
}

bool ClearSupplement(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, const QString& aMemberID, bool, QString& oMessage)
{
    // A money kind: one unlocked day among the picked rows stops the whole call. Payments, workers
    // and by-time rows move along with the top-up.
    return move(ctx, kind(u"充值"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearSupplement>(aShopID), aMemberID, {}, oMessage);
}

bool ClearAttendance(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, QString& oMessage)
{
    // This call has no member argument; the empty one passed on leaves the member condition out.
    return move(ctx, kind(u"考勤"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearAttendance>(aShopID), {}, {}, oMessage);
}

bool ClearIntegralChange(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                         const QString& aShopID, const QString& aMemberID, bool, QString& oMessage)
{
    return move(ctx, kind(u"积分兑换"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearIntegralChange>(aShopID), aMemberID, {}, oMessage);
}

bool ClearMemberCost(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, const QString& aMemberID, bool, QString& oMessage)
{
    return move(ctx, kind(u"次卡消费"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearMemberCost>(aShopID), aMemberID, {}, oMessage);
}

bool ClearSupplementAmount(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                           const QString& aShopID, const QString& aMemberID, bool,
                           QString& oMessage)
{
    return move(ctx, kind(u"次卡购买"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearSupplementAmount>(aShopID), aMemberID, {}, oMessage);
}

bool ClearStockIn(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                  const QString& aShopID, QString& oMessage)
{
    // The kind names no dependents, so only T_STOCKINDETAIL rows move; the same goes for the
    // take-out and adjustment calls below and their own tables.
    return move(ctx, kind(u"入库单"), true, aStart, aEnd, shopOf<TMonthRule::ClearStockIn>(aShopID),
                {}, {}, oMessage);
}

bool ClearTakeOut(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                  const QString& aShopID, QString& oMessage)
{
    return move(ctx, kind(u"出库单"), true, aStart, aEnd, shopOf<TMonthRule::ClearTakeOut>(aShopID),
                {}, {}, oMessage);
}

bool ClearAdjust(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                 const QString& aShopID, QString& oMessage)
{
    return move(ctx, kind(u"调整单"), true, aStart, aEnd, shopOf<TMonthRule::ClearAdjust>(aShopID),
                {}, {}, oMessage);
}

bool ClearDataUpLoadLog(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                        const QString& aShopID, QString& oMessage)
{
    return move(ctx, kind(u"数据上传日志"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearDataUpLoadLog>(aShopID), {}, {}, oMessage);
}

bool ClearAttemper(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                   const QString& aShopID, QString& oMessage)
{
    return move(ctx, kind(u"调拨单"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearAttemper>(aShopID), {}, {}, oMessage);
}

bool ClearCardChangeData(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                         const QString& aShopID, bool, QString& oMessage)
{
    // The shop is matched against F_CURSHOPID here, the column this kind sets in place of
    // F_SHOPID.
    return move(ctx, kind(u"转卡/换卡"), true, aStart, aEnd,
                shopOf<TMonthRule::ClearCardChangeData>(aShopID), {}, {}, oMessage);
}

// Every shop's arrears of the period: the window sends no shop.
bool ClearArrearage(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                    QString& oMessage)
{
    // With no shop to filter by, the call reaches into every shop's rows, so a user tied to one
    // shop is turned away before anything is read.
    if (!ctx.actor().shopId.isEmpty()) {
        oMessage = u"清空欠还款数据涉及所有门店, 只有不属于某一门店的用户可以操作"_s;
        return false;
    }
    // The empty shop lifts the shop condition. As this is a money kind, a single unlocked day in
    // one shop holds back the clearing for all of them.
    return move(ctx, kind(u"欠还款"), true, aStart, aEnd, {}, {}, {}, oMessage);
}

// Stop records go only with the history: the window asks for them only then.
bool ClearStopCard(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                   const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                   QString& oMessage)
{
    const QString shop = shopOf<TMonthRule::ClearStopCard>(aShopID);
    // Here the flag does matter: without it the call answers false with a message and moves
    // nothing.
    if (!WhetherClearHistory) {
        oMessage = u"会员停卡记录只能与历史数据一起清空"_s;
        return false;
    }
    return move(ctx, kind(u"会员停卡记录"), true, aStart, aEnd, shop, aMemberID, {}, oMessage);
}

bool ResumeSupplement(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                      const QString& aShopID, const QString& aMemberID, QString& oMessage)
{
    // Rows come back by period, shop and member, not by clear id, so one call can bring back the
    // rows of several clearings. Days are not checked for locks in this direction.
    return move(ctx, kind(u"充值"), false, aStart, aEnd,
                shopOf<TMonthRule::ResumeSupplement>(aShopID), aMemberID, {}, oMessage);
}

bool ResumeGathering(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                     const QString& aShopID, const QString& aMemberID, QString& oMessage)
{
    // There is no choice of gathering type here: checkouts with and without a member both return,
    // even if only those without one had been cleared.
    return move(ctx, kind(u"收银"), false, aStart, aEnd,
                shopOf<TMonthRule::ResumeGathering>(aShopID), aMemberID, {}, oMessage);
}

} // namespace
} // namespace month_rule

void registerMonthRule(RpcDispatcher& d)
{
    using namespace month_rule;
    // Ties each method descriptor to its handler. Of the kinds that can be cleared, only top-ups
    // and checkouts have a resume call; for the others the rows stay in their archive tables as
    // far as these calls go.
    ServerClass(d)
        .method(TMonthRule::GetAll, &GetAll)
        .method(TMonthRule::GetCurMonth, &GetCurMonth)
        .method(TMonthRule::SaveMonthFinished, &SaveMonthFinished)
        .method(TMonthRule::GetLastMonth, &GetLastMonth)
        // The month list is the closing's to write.
        .notSupported(TMonthRule::Save)
        .method(TMonthRule::ClearConsumeByTime, &ClearConsumeByTime)
        .method(TMonthRule::ClearDestine, &ClearDestine)
        .method(TMonthRule::ClearGathering, &ClearGathering)
        .method(TMonthRule::ClearSupplement, &ClearSupplement)
        .method(TMonthRule::ClearAttendance, &ClearAttendance)
        .method(TMonthRule::ClearIntegralChange, &ClearIntegralChange)
        .method(TMonthRule::ClearMemberCost, &ClearMemberCost)
        .method(TMonthRule::ClearSupplementAmount, &ClearSupplementAmount)
        .method(TMonthRule::ClearStockIn, &ClearStockIn)
        .method(TMonthRule::ClearTakeOut, &ClearTakeOut)
        .method(TMonthRule::ClearAdjust, &ClearAdjust)
        .method(TMonthRule::ClearDataUpLoadLog, &ClearDataUpLoadLog)
        .method(TMonthRule::ClearAttemper, &ClearAttemper)
        .method(TMonthRule::ClearCardChangeData, &ClearCardChangeData)
        .method(TMonthRule::ClearArrearage, &ClearArrearage)
        .method(TMonthRule::ResumeSupplement, &ResumeSupplement)
        .method(TMonthRule::ResumeGathering, &ResumeGathering)
        .method(TMonthRule::GetMonthFinancialAll, &GetMonthFinancialAll)
        .method(TMonthRule::GetMonthByBetweenMonth, &GetMonthByBetweenMonth)
        .method(TMonthRule::ClearStopCard, &ClearStopCard);
}
