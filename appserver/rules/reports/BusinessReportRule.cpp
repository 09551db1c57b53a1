/*
 * Answers the remote calls for the takings, settlement, category and technicians' reports: the
 * handlers read the store, add up in memory and return a packet or a JSON text. GetBusinessReport,
 * GetConsumeAnalyse and GetReportForGoodsType put period, shops and cashier into a Scope, which
 * brWithin turns into an SQL condition. In the business report brCheckouts has to run before
 * brCheckoutParts, which adds payments and lines through the row pointers it receives; brRecharges
 * then adds to the same Buckets. The technicians' reports take their SQL from WorkerPerformance,
 * through brClocks, brSummed or wdRows. registerBusinessReportRule ties the handlers to their
 * methods.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"
#include "TimeKeeping.h"
#include "WorkerPerformance.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/BusinessReportRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <array>
#include <map>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

// The business report and the reports beside it, each field defined in docs/server/reports.md.
namespace business_report_rule {
namespace {

using T = CatalogueFieldType;

// Texts as the store's columns hold them: kinds of payment, a kind of recharge (新增) and a kind of
// arrears entry (还款). Where the code compares them it trims the stored text first; where they are
// bound into a statement the database compares the column as it stands. A spelling changed here
// would move amounts into other columns without any error.
const QString kBankCard = u"银行卡"_s;
const QString kStoredValue = u"储值卡"_s;
const QString kOldMemberCard = u"会员卡"_s;
const QString kStoredValueGift = u"储值卡赠送"_s;
const QString kOnAccount = u"挂账"_s;
const QString kNewCard = u"新增"_s;
const QString kDebt = u"欠款"_s;
const QString kRepayment = u"还款"_s;
// The right to see the business figures as they are.
constexpr int kRealFiguresRight = 108;
// The right to see every cashier's takings.
constexpr int kAllCashiersRight = 18;

Currency brMoney(const StoreDriver& d, const QVariant& v)
{
    // Where readMoney gives no amount, the cell counts as zero, so one such cell does not stop a
    // whole report.
    return d.readMoney(v).value_or(Currency());
}

// The cells of the large reads, through the reader's fast path where SQLite gives one.
Currency brMoneyAt(const StoreDriver& d, const RowReader& r, int column)
{
    // An integer cell goes to readMoney as a plain number, without a QVariant being built for it.
    // Both ways end in the same zero when there is no amount.
    return (r.kind(column) == RowReader::Kind::Integer ? d.readMoney(r.integer(column))
                                                       : d.readMoney(r.value(column)))
        .value_or(Currency());
}

// The texts read here often serve as keys of hashes and sets, so an id stored as a number must
// give the same text as one stored as text: 12 and "12" both come out as "12".
QString brTextAt(const RowReader& r, int column)
{
    return r.kind(column) == RowReader::Kind::Text ? r.text(column) : r.value(column).toString();
}

// A stored moment as its day and time of day. A QDateTime in local time would ask the C
// library for the zone on every row, which costs more than the rest of the row's reading.
std::pair<QDate, QTime> brTimeAt(const RowReader& r, int column)
{
    return WorkerPerformance::momentAt(r, column);
}

// Whether each item is goods kept in stock (its category's F_ISSTORAGE), else a service.
QHash<QString, bool> brStockKept(const QSqlDatabase& db)
{
    // An item without a category gets 0 through the LEFT JOIN and the CASE, and an item missing
    // from T_GOODS is not in the hash at all. Callers look up with value(), whose default is
    // false, so both count as a service.
    QHash<QString, bool> kept;
    RowReader g(db,
                u"SELECT g.F_ID, CASE WHEN t.F_ISSTORAGE = 1 THEN 1 ELSE 0 END FROM T_GOODS g "
                u"LEFT JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID"_s,
                {}, u"T_GOODS"_s);
    while (g.next())
        kept.insert(brTextAt(g, 0), g.integer(1) == 1);
    return kept;
}

// The amount travels in the row as a Currency, so it is not turned into a floating-point number on
// its way to the packet.
QVariant brCell(Currency c)
{
    return QVariant::fromValue(c);
}

// The business day a moment belongs to, as the technicians' reads count it.
QDate brBusinessDay(const QDate& day, const QTime& time, const QTime& dayStart)
{
    return WorkerPerformance::businessDay(day, time, dayStart);
}

QDate brBusinessDay(const QDateTime& at, const QTime& dayStart)
{
    return brBusinessDay(at.date(), at.time(), dayStart);
}

QTime brDayStart(const QString& text)
{
    return WorkerPerformance::dayStart(text);
}

// The period and shops of a report over checkouts and recharges.
struct Scope
{
    // Both ends belong to the period: brWithin compares with >= and <=.
    QDateTime from, to;
    ShopChoice shops;
    // Empty stands for every cashier; the condition on the cashier is applied only when this is
    // filled.
    QString user;
    QTime dayStart;
    // True gives one row per shop, dated with the business day of "from"; false gives one row per
    // shop and business day. Only then does dayStart decide where a moment goes.
    bool total = true;
    // Leaves out checkouts and recharges whose own type is 银行卡. The payments of a checkout that
    // stays are still counted whatever their type.
    bool bankFiltered = false;
};

// One row of the business report.
struct Figures
{
    QString shop;
    QDate day;
    // The amounts overlap and must not simply be added together: bank is a part of normal,
    // cardSaleBank a part of cardSaleNormal, repayBank a part of repaid, and timeCard a part of
    // serve and goods. cardNet is card less the discounts.
    Currency consume, rebate, ticket, earnest, oddment, serve, goods, timeCard, card, cardNet,
        present, onAccount, normal, bank, cardSale, supplement, cardCanCost, cardSaleNormal,
        cardSaleBank, repayBank, repaid;
    qint64 guests = 0;
    qint64 bills = 0; // the checkouts counted, the hand-over's "账单数"
};

// Hands out the row of a shop and day and makes it on first use. Callers keep pointers to rows
// while further rows are made, which holds because a std::map leaves its elements in place on
// insertion; a QHash or a vector would not promise that. The Scope is held by reference and has to
// outlive the object.
class Buckets
{
public:
    // The business day of the period's start is worked out once, as it dates every row of a report
    // in total.
    Buckets(const Scope& s) : m_scope(s), m_first(brBusinessDay(s.from, s.dayStart)) {}
    Figures& at(const QString& shop, const QDateTime& when)
    {
        return at(shop, std::pair<QDate, QTime>(when.date(), when.time()));
    }
    Figures& at(const QString& shop, const std::pair<QDate, QTime>& when)
    {
        // In total the moment itself is not looked at: a period of thirty days still gives a
        // single key per shop, {shop, first day}.
        const QDate day =
            m_scope.total ? m_first : brBusinessDay(when.first, when.second, m_scope.dayStart);
        // The rows come by shop and time: most fall into the row before.
        if (m_last && m_last->day == day && m_last->shop == shop)
            return *m_last;
        // The subscript makes the row with its figures at zero when the key is new. Shop and day
        // are copied into it so that the report can be written from the row alone.
        Figures& f = m_rows[{shop, day}];
        f.shop = shop;
        f.day = day;
        m_last = &f;
        return f;
    }
    const std::map<std::pair<QString, QDate>, Figures>& rows() const { return m_rows; }

private:
    const Scope& m_scope;
    const QDate m_first;
    std::map<std::pair<QString, QDate>, Figures> m_rows;
    Figures* m_last = nullptr;
};

// "k.F_DATETIME >= ? AND ... AND shops" over a table alias, its values bound.
QString brWithin(Store& store, const Scope& s, const QString& alias, const QString& dateColumn,
                 QVariantList& binds)
{
    // The values are appended in the order of the question marks: start, end, then whatever the
    // shop condition adds. A caller that extends the text has to append its own values afterwards,
    // and one that uses the text twice in a statement has to bind the values twice.
    binds << TimeKeeping::at(store, s.from) << TimeKeeping::at(store, s.to);
    return alias + u'.' + dateColumn + u" >= ? AND "_s + alias + u'.' + dateColumn +
           u" <= ? AND "_s + s.shops.condition(alias + u".F_SHOPID"_s, binds);
}

// The checkouts a report counts, each with its row and its discount: the period's checkouts
// of the shops, less those the caller may not see, of the cashier asked for.
struct CountedCheckout
{
    // Points into the Buckets given to brCheckouts, so it is good only as long as those live.
    Figures* row = nullptr;
    Currency rebate;
};
using Counted = QHash<QString, CountedCheckout>;

// Walks the checkouts by shop and time, drops those that do not count, adds the amounts of the
// others to their rows and returns them by id. The returned hash is the filter for everything that
// hangs on a checkout: brCheckoutParts passes over a payment or line whose checkout is not in it.
Counted brCheckouts(ServerContext& ctx, const Scope& s, Buckets& buckets)
{
    const StoreDriver& d = ctx.store.driver();
    // With the right nothing is left out by count, and the two hashes below stay empty.
    const bool everyCheckout = holdsOrTakesRight(ctx, kRealFiguresRight);
    // Each shop's SkipNum, read before the rows (no statement may run while they stream).
    QHash<QString, int> skipOf;
    if (!everyCheckout) {
        // A choice of every shop needs the ids from T_SHOP, because the SkipNum is looked up shop
        // by shop.
        QStringList shops = s.shops.ids;
        if (s.shops.everyShop) {
            QSqlQuery all = ctx.store.exec(u"SELECT F_ID FROM T_SHOP"_s);
            while (all.next())
                shops << all.value(0).toString();
        }
        for (const QString& shop : std::as_const(shops))
            skipOf.insert(shop, BillMarks::shopNumber(ctx.store, shop, u"SkipNum"_s, 0));
    }
    QHash<QString, int> seen;
    QVariantList binds;
    const QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    // The order carries the count below: F_ID settles checkouts of the same moment, so the same
    // data gives the same choice on every run. It also lets Buckets answer mostly from the row
    // before.
    RowReader q(
        ctx.store.database(),
        u"SELECT k.F_ID, k.F_SHOPID, k.F_DATETIME, k.F_USERID, k.F_TYPE, k.F_CONSUME, "
        u"k.F_REBATEMONEY, k.F_TICKET, k.F_EARNEST, k.F_ODDMENT FROM T_CHECKOUT k WHERE "_s +
            where + u" ORDER BY k.F_SHOPID, k.F_DATETIME, k.F_ID"_s,
        binds, u"T_CHECKOUT"_s);
    Counted out;
    out.reserve(4096);
    while (q.next()) {
        const QString shop = brTextAt(q, 1);
        if (!everyCheckout) {
            const int skip = skipOf.value(shop);
            // Counted before the tests for cashier and bank card, so which checkouts are left out
            // does not depend on what the caller filters by. With a SkipNum of 3, a shop's
            // checkouts 3, 6 and 9 of the period are left out. A SkipNum of 0 leaves out none, and
            // the test for it also keeps the remainder from dividing by zero.
            const int n = ++seen[shop];
            if (skip > 0 && n % skip == 0)
                continue;
        }
        if (!s.user.isEmpty() && brTextAt(q, 3) != s.user)
            continue;
        // Compared here and not in the statement, because a checkout dropped by the database would
        // be missing from the count above.
        if (s.bankFiltered && brTextAt(q, 4).trimmed() == kBankCard)
            continue;
        Figures& f = buckets.at(shop, brTimeAt(q, 2));
        ++f.bills;
        f.consume += brMoneyAt(d, q, 5);
        // Kept beside the row as well, because brCheckoutParts takes the same discount off the
        // card payments.
        const Currency rebate = brMoneyAt(d, q, 6);
        f.rebate += rebate;
        f.ticket += brMoneyAt(d, q, 7);
        f.earnest += brMoneyAt(d, q, 8);
        f.oddment += brMoneyAt(d, q, 9);
        out.insert(brTextAt(q, 0), {&f, rebate});
    }
    return out;
}

// The checkouts' payments, credit, lines and guests, each added to its checkout's row.
void brCheckoutParts(ServerContext& ctx, const Scope& s, const Counted& rows)
{
    // With no checkout counted there is nothing to add to, and the reads below can be spared.
    if (rows.isEmpty())
        return;
    // Gives null for a checkout that the statement finds but brCheckouts left out. The SQL
    // condition knows only period and shops, so each read below has to pass through this hash for
    // the right, the cashier and the bank card filter to hold.
    const auto rowOf = [&rows](const QString& id) {
        const auto it = rows.constFind(id);
        return it == rows.cend() ? nullptr : it->row;
    };
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds;
    QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    {
        RowReader pay(
            ctx.store.database(),
            u"SELECT p.F_CHECKOUTID, p.F_TYPE, p.F_GATHERING FROM T_CHECKOUTPAYMENT p JOIN "
            u"T_CHECKOUT k ON k.F_ID = p.F_CHECKOUTID WHERE "_s +
                where,
            binds, u"T_CHECKOUTPAYMENT"_s);
        // A checkout's discount comes off its card payments once, however many it has.
        QSet<QString> paidByCard;
        while (pay.next()) {
            const QString id = brTextAt(pay, 0);
            const auto checkout = rows.constFind(id);
            if (checkout == rows.cend())
                continue;
            Figures* f = checkout->row;
            const QString type = brTextAt(pay, 1).trimmed();
            const Currency amount = brMoneyAt(d, pay, 2);
            // Both names count as payment by card, in one pair of figures.
            if (type == kStoredValue || type == kOldMemberCard) {
                f->card += amount;
                f->cardNet += amount;
                // A checkout with a discount of 10, paid 60 as 储值卡 and 40 as 会员卡, adds 60 - 10 +
                // 40: card grows by 100 and cardNet by 90. Without the set the discount would come
                // off twice and leave 80.
                if (!paidByCard.contains(id)) {
                    paidByCard.insert(id);
                    f->cardNet -= checkout->rebate;
                }
            } else if (type == kStoredValueGift) {
                f->present += amount;
            } else if (type == kOnAccount) {
                f->onAccount += amount;
            } else {
                // Any type not named above lands here, one nobody has foreseen included. A bank
                // card payment counts in normal and again in bank, which is a part of it.
                f->normal += amount;
                if (type == kBankCard)
                    f->bank += amount;
            }
        }
    }

    // brWithin only appends, so the values of the last statement have to go before the condition
    // is built afresh.
    binds.clear();
    where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    // Grouped by checkout, so each checkout gives at most one sum. It is added to the same figure
    // as the payments of type 挂账.
    QSqlQuery credit = ctx.store.exec(
        u"SELECT c.F_CHECKOUTID, %1 FROM T_CREDIT c JOIN T_CHECKOUT k ON k.F_ID = c.F_CHECKOUTID "
        u"WHERE %2 GROUP BY c.F_CHECKOUTID"_s.arg(d.moneySum(u"c.F_CREDITMONEY"_s), where),
        binds);
    while (credit.next())
        if (Figures* f = rowOf(credit.value(0).toString()))
            f->onAccount += brMoney(d, credit.value(1));
    // Ends this statement before the next reads begin.
    credit.finish();

    // The lines of the bills each checkout closed, its own or as their prior checkout, as the
    // checkout save counts them; the guests of its own bills.
    const QHash<QString, bool> stockKept = brStockKept(ctx.store.database());
    binds.clear();
    where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    // The two halves of the UNION have their own question marks, so period and shops are bound
    // once for each, in the order of the halves.
    QVariantList priorBinds;
    const QString priorWhere = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, priorBinds);
    binds << priorBinds;
    // The first column tells the halves apart: 1 for a bill the checkout closed itself, 0 for a
    // bill that names it as its prior checkout. The second half leaves out bills that name the
    // same checkout in both places, as their lines would otherwise count twice. The LEFT JOIN of
    // the first half keeps a bill without lines, whose guests still count.
    RowReader lines(ctx.store.database(),
                    u"SELECT 1, k.F_ID, r.F_ID, r.F_AMOUNT, c.F_GOODSID, c.F_ISTIME, "
                    u"c.F_RECEIVABLESUM FROM T_CHECKOUT k JOIN T_RECEIVE r ON r.F_CHECKOUTID = "
                    u"k.F_ID LEFT JOIN T_CONSUME c ON c.F_RECEIVEID = r.F_ID WHERE "_s +
                        where +
                        u" UNION ALL SELECT 0, k.F_ID, r.F_ID, 0, c.F_GOODSID, c.F_ISTIME, "
                        u"c.F_RECEIVABLESUM FROM T_CHECKOUT k JOIN T_RECEIVE r ON "
                        u"r.F_PRIORCHECKOUTID = k.F_ID AND (r.F_CHECKOUTID IS NULL OR "
                        u"r.F_CHECKOUTID <> k.F_ID) JOIN T_CONSUME c ON c.F_RECEIVEID = r.F_ID "
                        u"WHERE "_s +
                        priorWhere,
                    binds, u"T_CONSUME"_s);
    // A bill comes back once per line, so its guests are taken only the first time: 4 guests on a
    // bill of 3 lines add 4, not 12.
    QSet<QString> billsSeen;
    while (lines.next()) {
        Figures* f = rowOf(brTextAt(lines, 1));
        if (!f)
            continue;
        if (lines.integer(0) == 1) {
            const QString bill = brTextAt(lines, 2);
            if (!billsSeen.contains(bill)) {
                billsSeen.insert(bill);
                f->guests += lines.integer(3);
            }
        }
        if (lines.kind(4) == RowReader::Kind::Null)
            continue; // a bill without lines
        // A line goes either to goods or to serve, so the two together make up the lines' sum. An
        // item that stockKept does not know counts as a service.
        const Currency amount = brMoneyAt(d, lines, 6);
        (stockKept.value(brTextAt(lines, 4)) ? f->goods : f->serve) += amount;
        // Counted on top of goods or serve, not instead of them.
        if (lines.integer(5) == 1)
            f->timeCard += amount;
    }
}

// The period's recharges, their payments and the repayments of debt.
void brRecharges(ServerContext& ctx, const Scope& s, Buckets& buckets)
{
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds;
    // The alias s is kept in the payments' statement further down, which takes this text and its
    // values unchanged. A condition added here therefore applies to the recharges and to their
    // payments alike.
    QString where = brWithin(ctx.store, s, u"s"_s, u"F_DATETIME"_s, binds);
    if (!s.user.isEmpty()) {
        where += u" AND s.F_USERID = ?"_s;
        binds << s.user;
    }
    // In SQL a NULL compared with <> is not true, so a recharge without a type would be lost
    // without the first half of this condition.
    if (s.bankFiltered) {
        where += u" AND (s.F_TYPE IS NULL OR s.F_TYPE <> ?)"_s;
        binds << kBankCard;
    }
    // Leads from a recharge to the row it was counted in, so that its payments land in the same
    // row. The pointers stay good while Buckets makes further rows.
    QHash<QString, Figures*> byId;
    {
        QSqlQuery q = ctx.store.exec(u"SELECT s.F_ID, s.F_SHOPID, s.F_DATETIME, "
                                     u"s.F_SUPPLEMENTTYPE, s.F_MONEY, s.F_CANCOSTMONEY FROM "
                                     u"T_SUPPLEMENT s WHERE "_s +
                                         where,
                                     binds);
        while (q.next()) {
            // Makes the row when no checkout has done so, so a day with recharges alone appears in
            // the report too.
            Figures& f = buckets.at(q.value(1).toString(), storedDateTime(q.value(2)));
            // The money counts either as the sale of a new card or as a top-up of an existing one,
            // by the recharge's type.
            const Currency paid = brMoney(d, q.value(4));
            (q.value(3).toString().trimmed() == kNewCard ? f.cardSale : f.supplement) += paid;
            f.cardCanCost += brMoney(d, q.value(5));
            const QString id = q.value(0).toString();
            // A recharge without an id cannot be matched with payments, so only its own amounts
            // count.
            if (!id.isEmpty())
                byId.insert(id, &f);
        }
    }
    if (!byId.isEmpty()) {
        QSqlQuery p = ctx.store.exec(
            u"SELECT p.F_SUPPLEMENTID, p.F_TYPE, %1 FROM T_SUPPLEMENTPAYMENT p JOIN T_SUPPLEMENT "
            u"s ON s.F_ID = p.F_SUPPLEMENTID WHERE %2 GROUP BY p.F_SUPPLEMENTID, p.F_TYPE"_s.arg(
                d.moneySum(u"p.F_Money"_s), where),
            binds);
        while (p.next()) {
            Figures* f = byId.value(p.value(0).toString());
            const QString type = p.value(1).toString().trimmed();
            // The part left owing was not taken in and stays out. A recharge of 1000 paid 600 by
            // 银行卡 and 300 in cash with 100 as 欠款 gives a cardSaleNormal of 900 and a cardSaleBank
            // of 600.
            if (!f || type == kDebt)
                continue;
            const Currency amount = brMoney(d, p.value(2));
            f->cardSaleNormal += amount;
            if (type == kBankCard)
                f->cardSaleBank += amount;
        }
    }
    // Repayments are entries of T_ARREARAGE with a date column of their own, so neither the
    // condition nor the values of the recharges can be used again.
    binds.clear();
    QString repaid = brWithin(ctx.store, s, u"a"_s, u"F_DATE"_s, binds) + u" AND a.F_TYPE = ?"_s;
    binds << kRepayment;
    if (!s.user.isEmpty()) {
        // This table is matched by its F_USERNAME column, where checkouts and recharges are
        // matched by F_USERID; the value bound is the same.
        repaid += u" AND a.F_USERNAME = ?"_s;
        binds << s.user;
    }
    QSqlQuery a = ctx.store.exec(
        u"SELECT a.F_SHOPID, a.F_DATE, a.F_PAYTYPE, a.F_MONEY FROM T_ARREARAGE a WHERE "_s + repaid,
        binds);
    while (a.next()) {
        Figures& f = buckets.at(a.value(0).toString(), storedDateTime(a.value(1)));
        const Currency amount = brMoney(d, a.value(3));
        f.repaid += amount;
        if (a.value(2).toString().trimmed() == kBankCard)
            f.repayBank += amount;
    }
}

bool brKeepsBankCard(Store& store)
{
    // Only whether a row exists matters. The answer decides if the business report carries its
    // three bank card columns.
    QSqlQuery q = store.exec(u"SELECT 1 FROM T_CHECKOUTTYPE WHERE F_NAME = ?"_s, {kBankCard});
    return q.next();
}

QHash<QString, QString> brShopNames(Store& store)
{
    // A shop id without an entry gives an empty name through value(), so a row of a shop missing
    // from T_SHOP is still reported.
    QHash<QString, QString> names;
    QSqlQuery q = store.exec(u"SELECT F_ID, F_NAME FROM T_SHOP"_s);
    while (q.next())
        names.insert(q.value(0).toString(), q.value(1).toString());
    return names;
}

CatalogueField brMoneyField(QAnyStringView aName)
{
    return queryTyped(aName, T::Currency);
}

// Fills one set of rows from checkouts, their parts and the recharges, then writes each row as a
// list of cells. Shops and days in which nothing was counted have no row, so a period without
// business gives the columns alone.
OleVariant GetBusinessReport(ServerContext& ctx, TDateTime aStartDate, TDateTime aEndDate,
                             const QString& aStratTime, const QString&, const QString& aShopID,
                             const QString& aUserID, const QString&, bool, bool aIsTotal,
                             bool aIsFilteredBankBusinessData)
{
    // The cells written for each row further down follow this order. A field added, moved or taken
    // out here needs the same change there, or the amounts slip under other names.
    static const CatalogueField fixed[] = {
        queryTyped("F_DATE", T::DateTime),
        queryText("F_ShopID", 10),
        queryText("F_ShopName", 50),
        brMoneyField("F_CONSUME"),
        brMoneyField("F_CARDSALESUM"),
        brMoneyField("F_CARDSALENORMAL"),
        brMoneyField("F_EARNESTSUM"),
        brMoneyField("F_NORMAL"),
        brMoneyField("F_SUPPLEMENTAMOUNT"),
        queryTyped("F_TAKINGAMOUNT", T::Integer),
        brMoneyField("F_SERVESUM"),
        brMoneyField("F_GOODSSUM"),
        brMoneyField("F_CARD"),
        brMoneyField("F_CARDNET"),
        brMoneyField("F_ISTIMESUM"),
        brMoneyField("F_OtherCheckOut"),
        queryTyped("F_AMOUNT", T::Integer),
        brMoneyField("F_PRESENTSUM"),
        brMoneyField("F_TICKET"),
        brMoneyField("F_ODDMENT"),
        brMoneyField("F_REBATEMONEY"),
        brMoneyField("F_CARDCANCOSTMONEY"),
    };
    // Appended after the fixed columns, with their cells in the same order: checkouts, card sales,
    // repayments.
    static const CatalogueField bank[] = {brMoneyField("银行卡"), brMoneyField("售卡银行卡"),
                                          brMoneyField("还款银行卡")};
    Scope s;
    s.from = aStartDate.toDateTime();
    s.to = aEndDate.toDateTime();
    s.shops = readShops(TBusinessReportRule::GetBusinessReport, aShopID);
    s.user = aUserID.trimmed();
    s.dayStart = brDayStart(aStratTime);
    s.total = aIsTotal;
    s.bankFiltered = aIsFilteredBankBusinessData;
    // Has to come before the Buckets, which work out the first business day from the start of the
    // period.
    if (!s.from.isValid() || !s.to.isValid())
        throw EConvertError(u"日期格式错误"_s);

    Buckets buckets(s);
    // The inner call runs first and makes the rows; its result is a temporary that lives until
    // brCheckoutParts returns. The recharges do not need it and only share the Buckets.
    brCheckoutParts(ctx, s, brCheckouts(ctx, s, buckets));
    brRecharges(ctx, s, buckets);

    // Read once and used for the columns and for the cells, so that the two cannot differ in
    // number.
    const bool withBank = brKeepsBankCard(ctx.store);
    QList<const CatalogueField*> fields = fieldsOf(fixed);
    if (withBank)
        fields << fieldsOf(bank);
    const QHash<QString, QString> names = brShopNames(ctx.store);
    QList<QVariantList> rows;
    // The map is sorted by shop and then by day, and so are the rows of the answer.
    for (const auto& [key, f] : buckets.rows()) {
        QVariantList row{QDateTime(f.day, QTime(0, 0)),
                         f.shop,
                         names.value(f.shop),
                         brCell(f.consume),
                         brCell(f.cardSale),
                         brCell(f.cardSaleNormal),
                         brCell(f.earnest),
                         brCell(f.normal),
                         brCell(f.supplement),
                         f.bills,
                         brCell(f.serve),
                         brCell(f.goods),
                         brCell(f.card),
                         brCell(f.cardNet),
                         brCell(f.timeCard),
                         brCell(f.onAccount),
                         f.guests,
                         brCell(f.present),
                         brCell(f.ticket),
                         brCell(f.oddment),
                         brCell(f.rebate),
                         brCell(f.cardCanCost)};
        if (withBank)
            row << brCell(f.bank) << brCell(f.cardSaleBank) << brCell(f.repayBank);
        rows << row;
    }
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

// The inter-shop settlement of the period: one row per shop of the caller's shop group (every
// shop for a user of every shop), setting what the shop took in for members of other shops
// against what other shops took in for its own members, for recharges and for member
// checkouts: the consumption is the bill (F_CONSUME), the actual consumption what was taken
// for it (F_GATHERING).
OleVariant GetShopCheckOutReport(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        queryText("店号", 10),        queryText("店名", 20),
        brMoneyField("本店充值"),     brMoneyField("外来充值"),
        brMoneyField("在外充值"),     brMoneyField("应退充值金额"),
        brMoneyField("本店消费"),     brMoneyField("本店实际消费"),
        brMoneyField("在外消费"),     brMoneyField("在外实际消费"),
        brMoneyField("外来消费"),     brMoneyField("外来实际消费"),
        brMoneyField("应退消费金额"), brMoneyField("应退实际消费金额"),
    };
    struct Settlement
    {
        // "own" is what a shop took from its own members, "in" what it took from members of other
        // shops, and "out" what other shops took from its members.
        QString name;
        Currency ownRecharge, inRecharge, outRecharge, ownConsume, ownActual, outConsume, outActual,
            inConsume, inActual;
    };
    const StoreDriver& d = ctx.store.driver();
    const ActingUser& actor = ctx.actor();
    // A QHash has no order of its own, so the ids are kept here as T_SHOP gives them, and the
    // answer is written along this list.
    std::vector<QString> order;
    QHash<QString, Settlement> rows;
    {
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME FROM T_SHOP ORDER BY F_ID"_s);
        while (q.next()) {
            const QString id = q.value(0).toString();
            // A shop the caller does not act on gets no entry. The loops below then find null for
            // it and book only the other shop's side.
            if (!actor.actsOnEveryShop() && !actor.shops.contains(id))
                continue;
            order.push_back(id);
            rows[id].name = q.value(1).toString();
        }
    }
    // Serves both statements below, which ask for the start and the end in this order and bind
    // nothing else.
    const QVariantList binds{TimeKeeping::at(ctx.store, BillStore::dateBound(aStartDate, false)),
                             TimeKeeping::at(ctx.store, BillStore::dateBound(aEndDate, true))};
    // The pointer stays good because no entry is added to the hash after the shops have been read.
    const auto rowOf = [&rows](const QString& id) -> Settlement* {
        const auto it = rows.find(id);
        return it == rows.end() ? nullptr : &*it;
    };
    {
        // The LEFT JOIN keeps a recharge whose client is not found. Its home shop is then empty,
        // so it counts as taken from outside while no shop gets it as taken elsewhere.
        QSqlQuery q = ctx.store.exec(
            u"SELECT s.F_SHOPID, c.F_SHOPID, %1 FROM T_SUPPLEMENT s LEFT JOIN T_CLIENT c ON "
            u"c.F_ID = s.F_CLIENTID WHERE s.F_DATETIME >= ? AND s.F_DATETIME <= ? GROUP BY "
            u"s.F_SHOPID, c.F_SHOPID"_s.arg(d.moneySum(u"s.F_MONEY"_s)),
            binds);
        while (q.next()) {
            const QString here = q.value(0).toString();
            const QString home = q.value(1).toString();
            const Currency money = brMoney(d, q.value(2));
            // The grouping gives each pair of shops once, so a plain assignment is enough for a
            // shop with itself. The other figures are added up, as several shops can stand on the
            // other side.
            if (here == home) {
                if (Settlement* r = rowOf(here))
                    r->ownRecharge = money;
                continue;
            }
            // One amount is booked on both sides: 100 recharged in shop A by a member of shop B
            // adds 100 to A's inRecharge and 100 to B's outRecharge.
            if (Settlement* r = rowOf(here))
                r->inRecharge += money;
            if (Settlement* r = rowOf(home))
                r->outRecharge += money;
        }
    }
    {
        // The inner JOIN leaves out checkouts without a member, as there is no home shop to settle
        // with.
        QSqlQuery q = ctx.store.exec(
            u"SELECT k.F_SHOPID, m.F_SHOPID, %1, %2 FROM T_CHECKOUT k JOIN T_CLIENT m ON m.F_ID "
            u"= k.F_CLIENTID WHERE k.F_DATETIME >= ? AND k.F_DATETIME <= ? GROUP BY k.F_SHOPID, "
            u"m.F_SHOPID"_s.arg(d.moneySum(u"k.F_CONSUME"_s), d.moneySum(u"k.F_GATHERING"_s)),
            binds);
        while (q.next()) {
            const QString here = q.value(0).toString();
            const QString home = q.value(1).toString();
            const Currency consume = brMoney(d, q.value(2));
            const Currency actual = brMoney(d, q.value(3));
            if (here == home) {
                if (Settlement* r = rowOf(here)) {
                    r->ownConsume = consume;
                    r->ownActual = actual;
                }
                continue;
            }
            if (Settlement* r = rowOf(here)) {
                r->inConsume += consume;
                r->inActual += actual;
            }
            if (Settlement* r = rowOf(home)) {
                r->outConsume += consume;
                r->outActual += actual;
            }
        }
    }
    QList<QVariantList> out;
    for (const QString& id : order) {
        const Settlement& r = rows[id];
        // The two balances run in opposite directions. If A took a recharge of 100 from a member
        // of B, the recharge balance is out - in, so -100 for A and 100 for B. If that member
        // consumed 40 in A, the consumption balance is in - out, so 40 for A and -40 for B. Each
        // balance adds up to zero over the two shops.
        out << QVariantList{id,
                            r.name,
                            brCell(r.ownRecharge),
                            brCell(r.inRecharge),
                            brCell(r.outRecharge),
                            brCell(r.outRecharge - r.inRecharge),
                            brCell(r.ownConsume),
                            brCell(r.ownActual),
                            brCell(r.outConsume),
                            brCell(r.outActual),
                            brCell(r.inConsume),
                            brCell(r.inActual),
                            brCell(r.inConsume - r.outConsume),
                            brCell(r.inActual - r.outActual)};
    }
    return rowsPacket(d, fields, out);
}

// The business category table: one row per shop (and business day without aIsTotal) with
// "日期", "店号", "店名", then per item a column for each qualifier and measure, named
// item|qualifier|measure. The items are the sub-classes the line's shop shows in its reports
// (T_ReportUseGoodsType1.F_IsReportView), each as "合计", "指定" (a named technician on the line)
// and "非指定" with "次数" (the lines' quantity) and "金额" (their receivable sums); then
// "合计" over every line whatever its sub-class, so that the day's "合计|合计|金额" is the
// checkouts' consumption; then the guests by sex ("客人|男|人数", "客人|女|人数"). A user without
// the right to the real figures sees the checkouts the business report shows him, no more.
struct ConsumeAnalyseCell
{
    Currency count, amount;
};

struct ConsumeAnalyseRow
{
    QString shop;
    QDate day;
    // Per item key (sub-class id; the total and the guests under keys of their own):
    // all, named, not named.
    QHash<QString, std::array<ConsumeAnalyseCell, 3>> items;
    qint64 male = 0, female = 0;
};

QString consumeAnalyseColumnItem(QString name)
{
    // The item is one part of the column name: a "|" of its own would split it.
    return name.replace(u'|', u'/').trimmed();
}

// The checkouts of the scope a user without the right to the real figures is not shown, as
// the business report leaves them out: every SkipNum-th of each shop in time order.
QSet<QString> consumeAnalyseSkipped(ServerContext& ctx, const Scope& s)
{
    QSet<QString> skipped;
    // The empty set means that nothing is left out, so GetConsumeAnalyse can test every checkout
    // without asking for the right again.
    if (holdsOrTakesRight(ctx, kRealFiguresRight))
        return skipped;
    QHash<QString, int> skipOf;
    QHash<QString, int> seen;
    QVariantList binds;
    const QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    // The rows are taken into memory before any SkipNum is looked up, because no other statement
    // may run while rows are being read.
    QList<std::pair<QString, QString>> order;
    {
        QSqlQuery q = ctx.store.exec(u"SELECT k.F_ID, k.F_SHOPID FROM T_CHECKOUT k WHERE "_s +
                                         where + u" ORDER BY k.F_SHOPID, k.F_DATETIME, k.F_ID"_s,
                                     binds);
        while (q.next())
            order.append({q.value(0).toString(), q.value(1).toString()});
    }
    for (const auto& [id, shop] : std::as_const(order)) {
        // Looked up once per shop, at its first checkout.
        if (!skipOf.contains(shop))
            skipOf.insert(shop, BillMarks::shopNumber(ctx.store, shop, u"SkipNum"_s, 0));
        const int skip = skipOf.value(shop);
        // Order and counting have to stay the same as in brCheckouts, and the cashier is left out
        // of the condition for the same reason as there. Otherwise the two reports would leave out
        // different checkouts for the same caller.
        const int n = ++seen[shop];
        if (skip > 0 && n % skip == 0)
            skipped.insert(id);
    }
    return skipped;
}

OleVariant GetConsumeAnalyse(ServerContext& ctx, TDateTime aStartDate, TDateTime aEndDate,
                             const QString& aStratTime, const QString&, const QString& aShopID,
                             const QString& aUserID, bool, bool aIsTotal)
{
    // bankFiltered stays false: this method has no such argument.
    Scope s;
    s.from = aStartDate.toDateTime();
    s.to = aEndDate.toDateTime();
    s.shops = readShops(TBusinessReportRule::GetConsumeAnalyse, aShopID);
    s.user = aUserID.trimmed();
    s.dayStart = brDayStart(aStratTime);
    s.total = aIsTotal;
    const StoreDriver& d = ctx.store.driver();
    // The total shares the items hash with the sub-class ids, and the control character in front
    // keeps its key apart from them.
    const QString totalKey = u"\x01total"_s;

    const QSet<QString> skipped = consumeAnalyseSkipped(ctx, s);
    // The sub-classes each shop shows, and every sub-class's name.
    QSet<std::pair<QString, QString>> shown;
    {
        QVariantList binds;
        QSqlQuery q =
            ctx.store.exec(u"SELECT u.F_SHOPID, u.F_GOODSTYPE1 FROM T_ReportUseGoodsType1 "
                           u"u WHERE u.F_IsReportView = 1 AND "_s +
                               s.shops.condition(u"u.F_SHOPID"_s, binds),
                           binds);
        while (q.next())
            shown.insert({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    }
    std::map<QString, QString> typeNames; // id -> name, in id order
    {
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME FROM T_GOODSTYPE1"_s);
        while (q.next())
            typeNames[q.value(0).toString().trimmed()] = q.value(1).toString();
    }
    QHash<QString, QString> shopNames;
    {
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME FROM T_SHOP"_s);
        while (q.next())
            shopNames.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    }

    std::map<std::pair<QString, QDate>, ConsumeAnalyseRow> rows;
    // Finds or makes the row of a checkout's shop and day. In total the checkout's own time is not
    // read and the period's first business day stands for all.
    const auto rowAt = [&](const QString& shop, const QVariant& at) -> ConsumeAnalyseRow& {
        const QDate day = s.total ? brBusinessDay(s.from, s.dayStart)
                                  : brBusinessDay(storedDateTime(at), s.dayStart);
        ConsumeAnalyseRow& r = rows[{shop, day}];
        r.shop = shop;
        r.day = day;
        return r;
    };
    QSet<QString> usedTypes;
    {
        QVariantList binds;
        QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
        if (!s.user.isEmpty()) {
            where += u" AND k.F_USERID = ?"_s;
            binds << s.user;
        }
        // The named mark comes from a sub-select and not from a join, so a line served by two
        // technicians still counts once. MAX makes the line named as soon as one of them was asked
        // for; a line without a technician gives NULL and counts as not named.
        QSqlQuery q = ctx.store.exec(
            u"SELECT k.F_SHOPID, k.F_DATETIME, g.F_GOODSTYPE1ID, c.F_AMOUNT, c.F_RECEIVABLESUM, "
            u"(SELECT MAX(w.F_ISNAMED) FROM T_CONSUMEWORKER w WHERE w.F_CONSUMEID = c.F_ID), "
            u"k.F_ID "
            u"FROM T_CHECKOUT k JOIN T_RECEIVE r ON r.F_CHECKOUTID = k.F_ID JOIN T_CONSUME c ON "
            u"c.F_RECEIVEID = r.F_ID LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID WHERE "_s +
                where,
            binds);
        while (q.next()) {
            if (skipped.contains(q.value(6).toString()))
                continue;
            const QString shop = q.value(0).toString().trimmed();
            ConsumeAnalyseRow& r = rowAt(shop, q.value(1));
            const QString type = q.value(2).toString().trimmed();
            // The quantity is read like money, so that fractions of a unit are added up exactly.
            const Currency count = brMoney(d, q.value(3));
            const Currency amount = brMoney(d, q.value(4));
            const bool named = q.value(5).toString().trimmed() == u"1"_s;
            // Adds the line to the first cell, which holds everything, and to either the named or
            // the not named one. A named line with a quantity of 2 and a sum of 200 puts both
            // figures into cells 0 and 1 and leaves cell 2 alone.
            const auto add = [&](const QString& key) {
                auto& cells = r.items[key];
                for (int i : {0, named ? 1 : 2}) {
                    cells[i].count += count;
                    cells[i].amount += amount;
                }
            };
            // Comes before the test for the sub-class, so the total also holds lines whose
            // sub-class the shop does not show or whose item has none.
            add(totalKey);
            if (!type.isEmpty() && shown.contains({shop, type})) {
                add(type);
                // Only sub-classes that really got a figure become columns.
                usedTypes.insert(type);
            }
        }
    }
    {
        QVariantList binds;
        QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
        if (!s.user.isEmpty()) {
            where += u" AND k.F_USERID = ?"_s;
            binds << s.user;
        }
        // Read apart from the lines, since a join with them would repeat a bill's guests for each
        // line. It also gives a row to a shop and day whose bills have no lines.
        QSqlQuery q = ctx.store.exec(u"SELECT k.F_SHOPID, k.F_DATETIME, r.F_AMOUNT, "
                                     u"r.F_MALEAMOUNT, k.F_ID FROM T_CHECKOUT k "
                                     u"JOIN T_RECEIVE r ON r.F_CHECKOUTID = k.F_ID WHERE "_s +
                                         where,
                                     binds);
        while (q.next()) {
            if (skipped.contains(q.value(4).toString()))
                continue;
            ConsumeAnalyseRow& r = rowAt(q.value(0).toString().trimmed(), q.value(1));
            // The count of men is held between 0 and the number of guests, so the women cannot
            // turn negative: 3 guests with 5 men entered give 3 men and 0 women. Guests not marked
            // as men count as women.
            const qint64 guests = qMax<qint64>(0, q.value(2).toLongLong());
            const qint64 male = qBound<qint64>(0, q.value(3).toLongLong(), guests);
            r.male += male;
            r.female += guests - male;
        }
    }

    // The columns: the shown sub-classes in id order, named by their names (a name two
    // sub-classes share gets the id beside it), then the total and the guests.
    std::vector<std::pair<QString, QString>> items; // key, column item
    // Counted on the cleaned names, as two names that differ only in "|" and "/" become the same
    // column item.
    QHash<QString, int> nameUses;
    for (const auto& [id, name] : typeNames)
        if (usedTypes.contains(id))
            ++nameUses[consumeAnalyseColumnItem(name)];
    for (const auto& [id, name] : typeNames)
        if (usedTypes.contains(id)) {
            QString item = consumeAnalyseColumnItem(name);
            // Sub-classes 03 and 07 both named X become "X(03)" and "X(07)". A sub-class 05
            // without a name becomes "(05)".
            if (item.isEmpty() || nameUses.value(item) > 1)
                item += u'(' + id + u')';
            items.emplace_back(id, item);
        }
    items.emplace_back(totalKey, u"合计"_s);
    const QString qualifiers[] = {u"合计"_s, u"指定"_s, u"非指定"_s};
    std::vector<CatalogueField> fields{queryTyped(u"日期", T::DateTime), queryText(u"店号", 10),
                                       queryText(u"店名", 50)};
    // Two columns for each item and qualifier, quantity and then amount. The cells below are
    // written in the same nesting, with the qualifiers in the order of the array in
    // ConsumeAnalyseRow.
    for (const auto& item : items)
        for (const QString& qualifier : qualifiers) {
            fields.push_back(
                queryTyped(item.second + u'|' + qualifier + u"|次数"_s, T::Decimal, 18, 2));
            fields.push_back(brMoneyField(item.second + u'|' + qualifier + u"|金额"_s));
        }
    fields.push_back(queryTyped(u"客人|男|人数", T::Integer));
    fields.push_back(queryTyped(u"客人|女|人数", T::Integer));

    QList<QVariantList> out;
    for (const auto& [key, r] : rows) {
        QVariantList row{QDateTime(r.day, QTime(0, 0)), r.shop, shopNames.value(r.shop)};
        for (const auto& item : items) {
            // A shop that has nothing under an item gets three cells of zero here, so all rows
            // have the same number of columns.
            const auto cells = r.items.value(item.first);
            for (const ConsumeAnalyseCell& c : cells)
                row << brCell(c.count) << brCell(c.amount);
        }
        row << r.male << r.female;
        out << row;
    }
    return rowsPacket(d, fields, out);
}

// The takings by goods sub-class with its class (T_GOODS.F_GOODSTYPEID): the big-class
// report sorts by the class, the sub-class report by the sub-class. Whose checkouts count the
// server decides: a holder of the right to every cashier's takings sees them all, anyone else
// his own.
OleVariant GetReportForGoodsType(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aShopId,
                                 const QString& aUserId, bool)
{
    static const CatalogueField fields[] = {
        queryText("F_GOODSTYPE1ID", 10),
        queryText("F_GOODSTYPE1NAME", 20),
        queryTyped("F_AMOUNT", T::Decimal, 18, 2),
        brMoneyField("F_SUM"),
        brMoneyField("F_GATHERINGSUM"),
        queryText("F_GOODSTYPEID", 10),
        queryText("F_GOODSTYPENAME", 20),
    };
    // total and dayStart keep their defaults, as the grouping is done by the database and no rows
    // are made by day.
    Scope s;
    s.from = BillStore::dateBound(aStartDate, false);
    s.to = BillStore::dateBound(aEndDate, true);
    s.shops = readShops(TBusinessReportRule::GetReportForGoodsType, aShopId);
    const ActingUser& actor = ctx.actor();
    // For a holder of the right the user stays empty, even if the call names one. Any other user
    // gets his own name whatever he asked for, so aUserId counts only for a caller that is not a
    // user.
    if (!holdsOrTakesRight(ctx, kAllCashiersRight))
        s.user = actor.isUser() ? actor.name : aUserId.trimmed();
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds;
    QString where = brWithin(ctx.store, s, u"k"_s, u"F_DATETIME"_s, binds);
    if (!s.user.isEmpty()) {
        where += u" AND k.F_USERID = ?"_s;
        binds << s.user;
    }
    // The names need MAX only because the grouping is by id. The LEFT JOINs keep lines whose item
    // or category is not found; they gather under empty ids. The item StopClock is left out, and
    // the test for NULL keeps lines without an item, for which <> alone would not be true.
    QSqlQuery q = ctx.store.exec(
        u"SELECT g.F_GOODSTYPE1ID, MAX(t1.F_NAME), g.F_GOODSTYPEID, MAX(t.F_NAME), %1, %2, %3 "
        u"FROM T_CHECKOUT k JOIN T_RECEIVE r ON r.F_CHECKOUTID = k.F_ID JOIN T_CONSUME c ON "
        u"c.F_RECEIVEID = r.F_ID LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID LEFT JOIN "
        u"T_GOODSTYPE1 t1 ON t1.F_ID = g.F_GOODSTYPE1ID LEFT JOIN T_GOODSTYPE t ON t.F_ID = "
        u"g.F_GOODSTYPEID WHERE (c.F_GOODSID IS NULL OR c.F_GOODSID <> 'StopClock') AND %4 "
        u"GROUP BY g.F_GOODSTYPE1ID, g.F_GOODSTYPEID ORDER BY g.F_GOODSTYPE1ID, "
        u"g.F_GOODSTYPEID"_s.arg(d.moneySum(u"c.F_AMOUNT"_s), d.moneySum(u"c.F_RECEIVABLESUM"_s),
                                 d.moneySum(u"c.F_GATHERINGSUM"_s), where),
        binds);
    QList<QVariantList> rows;
    // The statement gives the ids and names first and the sums after them, so the cells are put
    // into the order of the fields by number.
    while (q.next())
        rows << QVariantList{q.value(0).toString(),          q.value(1).toString(),
                             brCell(brMoney(d, q.value(4))), brCell(brMoney(d, q.value(5))),
                             brCell(brMoney(d, q.value(6))), q.value(2).toString(),
                             q.value(3).toString()};
    return rowsPacket(d, fields, rows);
}

// What a technicians' report asks for, as WorkerPerformance reads it.
WorkerPerformance::Choice brChoice(const RpcMethodInfo& aMethod, const QString& aStart,
                                   const QString& aEnd, const QString& aStartTime,
                                   const QString& aEndTime, const QString& aShops, int aShopOrdinal,
                                   const QString& aWorker, bool aByWorkerShop)
{
    // aShopOrdinal is the place of the shops argument among the method's parameters, counted from
    // 0: 4 for GetWorkerDeductReport, 2 for GetWorkerConsumesStata. It has to follow when a
    // signature changes.
    WorkerPerformance::Choice c;
    c.period = WorkerPerformance::period(aStart, aEnd, aStartTime, aEndTime);
    c.shops = readShops(aMethod, aShops, aShopOrdinal);
    c.worker = aWorker;
    c.byWorkerShop = aByWorkerShop;
    return c;
}

// The technicians' clocks of a report, as WorkerPerformance defines them.
struct ClockRow
{
    // One cell for each column of WorkerPerformance's select, reached by its column constants.
    QVariantList v;
};

QList<ClockRow> brClocks(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aStart,
                         const QString& aEnd, const QString& aStartTime, const QString& aEndTime,
                         const QString& aShops, int aShopOrdinal, const QString& aWorker,
                         bool aByWorkerShop, bool aLeaveOutDeparted)
{
    using namespace WorkerPerformance;
    const Choice c = brChoice(aMethod, aStart, aEnd, aStartTime, aEndTime, aShops, aShopOrdinal,
                              aWorker, aByWorkerShop);
    QVariantList binds;
    const QString sql = clocksSql(ctx.store, c, binds);
    // The reader gets the values clocksSql has put into binds, so the text must be built before
    // the reader is made.
    RowReader q(ctx.store.database(), sql, binds, u"T_CONSUMEWORKER"_s);
    // The columns the reports read; the others stay null.
    static const int kRead[] = {
        LineId,     ReceiveId,     ReceiveTime,  CheckoutId, RoomId,     HandBrandId, GoodsId,
        GoodsName,  IsGoods,       Amount,       Price,      Money,      Deduct,      IsNamed,
        IsAddClock, WorkerArchive, WorkerNumber, WorkerName, WorkerShop, StartTime,   EndTime};
    QList<ClockRow> out;
    while (q.next()) {
        // Tested on the reader itself, since WorkerState is not among the columns copied below.
        if (aLeaveOutDeparted && brTextAt(q, WorkerState).trimmed() == u"离职"_s)
            continue;
        ClockRow r;
        // The full width keeps the constants usable as indexes. A column that is not in kRead can
        // be asked for but gives a null value, so a report that needs another one has to add it
        // there.
        r.v.resize(ColumnCount);
        for (const int i : kRead)
            r.v[i] = q.value(i);
        out << r;
    }
    return out;
}

// What the item check shows of a technician line besides its clock: the consumption line,
// the room and hand brand numbers the shop shows, and when the technician was called.
struct LineExtras
{
    QString consume, room, handBrand;
    // The time the technician was called, as storedDateTime reads it.
    QVariant enter;
};

QHash<QString, LineExtras> brLineExtras(ServerContext& ctx, const QList<ClockRow>& clocks)
{
    using namespace WorkerPerformance;
    QHash<QString, LineExtras> out;
    // Without clocks there are no ids to ask for.
    if (clocks.isEmpty())
        return out;
    QStringList ids;
    for (const ClockRow& c : clocks)
        ids << c.v[LineId].toString();
    // In slices, so that no statement binds more values than a database takes.
    constexpr qsizetype kSlice = 500;
    // For 1200 ids this runs three statements, with 500, 500 and 200 values.
    for (qsizetype at = 0; at < ids.size(); at += kSlice) {
        const QStringList slice = ids.mid(at, kSlice);
        QVariantList binds;
        for (const QString& id : slice)
            binds << id;
        // One question mark per id of the slice, so the last and shorter slice gets a list of its
        // own length.
        QStringList marks(slice.size(), u"?"_s);
        RowReader q(ctx.store.database(),
                    u"SELECT w.F_ID, w.F_CONSUMEID, w.F_ENTERDATETIME, rm.F_SHOWID, hb.F_SHOWID "
                    u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                    u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                    u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
                    u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID WHERE w.F_ID IN ("_s +
                        marks.join(u',') + u')',
                    binds, u"T_CONSUMEWORKER"_s);
        // The cells are taken in the order of LineExtras and not of the select, which has the time
        // in third place. A line the joins do not find stays out of the hash, and the caller then
        // sees empty texts.
        while (q.next())
            out.insert(brTextAt(q, 0), {brTextAt(q, 1), brTextAt(q, 3).trimmed(),
                                        brTextAt(q, 4).trimmed(), storedDateTime(q.value(2))});
    }
    return out;
}

// One worker's (or one worker's day's) sums.
struct WorkerSums
{
    // Archive number, shown number, name and shop of the worker, the first four cells of the
    // packets built from these sums.
    QVariantList head;
    // clocks counts the quantity of every line, so services and goods together make up clocks.
    // named and added are parts of it and can overlap, as one clock can be both.
    Currency clocks, named, added, services, goods, money, deduct;
};

// The same sums read through the narrow select of the lines: one row per worker for the
// whole period, or per worker and day of the bill's time.
std::map<std::pair<QString, QDate>, WorkerSums>
brSummed(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aStart,
         const QString& aEnd, const QString& aStartTime, const QString& aEndTime,
         const QString& aShops, int aShopOrdinal, const QString& aWorker, bool aByWorkerShop,
         bool aLeaveOutDeparted, bool aByDay = false)
{
    using namespace WorkerPerformance;
    const Choice c = brChoice(aMethod, aStart, aEnd, aStartTime, aEndTime, aShops, aShopOrdinal,
                              aWorker, aByWorkerShop);
    const StoreDriver& d = ctx.store.driver();
    const QSqlDatabase db = ctx.store.database();
    QVariantList binds, workerBinds;
    QString workersSql;
    // The call gives two statements: the lines' text is returned, while the workers' text and its
    // values come back through the last two arguments. The values of the two must not be mixed up.
    const QString linesSql = summedLinesSql(ctx.store, c, binds, workersSql, workerBinds);
    // Stays empty when departed workers are wanted, and the test in the loop then lets everyone
    // pass.
    QSet<QString> departed;
    if (aLeaveOutDeparted) {
        RowReader r(db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_STATE = ?"_s, {u"离职"_s},
                    u"T_WORKER"_s);
        while (r.next())
            departed.insert(brTextAt(r, 0));
    }
    // A line counts once for every worker row of its archive number, as the clocks' join does.
    QHash<QString, QList<QVariantList>> workers;
    {
        RowReader r(db, workersSql, workerBinds, u"T_WORKER"_s);
        while (r.next())
            workers[brTextAt(r, 0)] << QVariantList{r.value(0), r.value(1), r.value(2), r.value(3)};
    }
    // Read before the lines begin to stream, as no other statement may run during them.
    const QHash<QString, bool> stockKept = brStockKept(db);
    std::map<std::pair<QString, QDate>, WorkerSums> sums;
    RowReader r(db, linesSql, binds, u"T_CONSUMEWORKER"_s);
    while (r.next()) {
        const QString archive = brTextAt(r, 0);
        if (departed.contains(archive))
            continue;
        // A line whose archive number is not among the chosen workers is passed over.
        const auto rows = workers.constFind(archive);
        if (rows == workers.cend())
            continue;
        const Currency amount = brMoneyAt(d, r, 5);
        const bool goods = stockKept.value(brTextAt(r, 1));
        // Without aByDay the invalid date is the same for every line, which leaves one key per
        // worker. With it the day is taken from the line's time, without the shift to a business
        // day.
        const QDate day = aByDay ? brTimeAt(r, 8).first : QDate();
        for (const QVariantList& head : *rows) {
            // With two worker rows under one archive number the loop runs twice for the same key:
            // a line of 1 clock adds 2, and the head stays that of the first row.
            WorkerSums& w = sums[{archive, day}];
            if (w.head.isEmpty())
                w.head = head;
            w.clocks += amount;
            if (r.integer(3) == 1)
                w.named += amount;
            if (r.integer(4) == 1)
                w.added += amount;
            (goods ? w.goods : w.services) += amount;
            w.money += brMoneyAt(d, r, 6);
            w.deduct += brMoneyAt(d, r, 7);
        }
    }
    return sums;
}

// ---- the worker performance by category report and its clock totals

// The right to see the workers' basic wage.
constexpr int kBasicWageRight = 254;

// A system parameter's text, fallback when the shop has none.
QString wdSystemText(Store& store, const QString& aName, const QString& aFallback)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {aName});
    // A missing parameter and one that holds only blanks both lead to the fallback.
    const QString v = q.next() ? q.value(0).toString().trimmed() : QString();
    return v.isEmpty() ? aFallback : v;
}

// One worker's row of the category report: its texts and its figures by column name.
struct WdRow
{
    QHash<QString, QString> text;
    QHash<QString, Currency> sum;
    // A column not yet in the hash starts at zero, so a figure needs no preparation before its
    // first line.
    void add(const QString& aColumn, Currency aValue) { sum[aColumn] += aValue; }
};

// The figures of one clock line under the columns of its kinds: K|次数, K|业绩, K|提成.
void wdAddKind(WdRow& aRow, const QString& aKind, Currency aAmount, Currency aMoney,
               Currency aDeduct)
{
    // One line is entered under several kinds, so the columns of different kinds overlap and
    // cannot be added up across kinds. The names built here have to match those of wdColumns
    // letter for letter.
    aRow.add(aKind + u"|次数"_s, aAmount);
    aRow.add(aKind + u"|业绩"_s, aMoney);
    aRow.add(aKind + u"|提成"_s, aDeduct);
}

// The column names of the report (the window builds the same): the fixed groups, then per
// goods category and per reward type, names N and R of the two kinds of clock.
QStringList wdColumns(const QString& N, const QString& R, const QStringList& aCategories,
                      const QStringList& aRewards)
{
    // The names are joined from the same parts that wdRows uses for its keys. N and R come from
    // the system parameters, so both functions have to be given the same pair within one answer.
    QStringList c{u"工作店"_s, u"档案号"_s, u"工号"_s, u"姓名"_s,     u"性别"_s,    u"职务"_s,
                  u"所属店"_s, u"队名"_s,   u"工龄"_s, u"上岗日期"_s, u"基本工资"_s};
    const QStringList three{u"次数"_s, u"业绩"_s, u"提成"_s};
    for (const QString& k : {u"售卡"_s, u"服务"_s, u"产品"_s})
        for (const QString& x : three)
            c << k + u'|' + x;
    for (const QString& k : QStringList{N, R})
        for (const QString& x : three)
            c << k + u"&加钟|"_s + x;
    for (const QString& x : three)
        c << N + u'|' + x;
    c << N + u"|阶梯提成"_s;
    for (const QString& x : three)
        c << R + u'|' + x;
    for (const QString& x : three)
        c << u"加钟|"_s + x;
    c << u"加班|"_s + N + u"次数"_s << u"加班|"_s + R + u"次数"_s << u"加班|加钟次数"_s;
    for (const QString& k : {u"服务"_s, u"产品"_s})
        for (const QString& x : three)
            c << k + u"|次数|推荐|"_s + x;
    // The categories come from wdNames, which trims them; wdRows trims the category of a line as
    // well, so the two give the same column.
    for (const QString& g : aCategories) {
        for (const QString& x :
             {u"次数"_s, u"业绩"_s, u"提成"_s, u"现金业绩"_s, u"储值卡业绩"_s, u"推荐数量"_s,
              u"推荐业绩"_s, u"推荐提成"_s, u"阶梯提成"_s, u"阶梯点钟"_s})
            c << g + u'|' + x;
        for (const QString& k : QStringList{N, R, u"加钟"_s, N + u"&加钟"_s, R + u"&加钟"_s})
            for (const QString& x : three)
                c << g + u'|' + k + u'|' + x;
        for (const QString& k : QStringList{N, R, u"加钟"_s})
            c << g + u"|加班|"_s + k;
        for (const QString& x : three)
            c << g + u"|选钟|"_s + x;
    }
    for (const QString& h : aRewards)
        c << u"奖罚|"_s + h + u"|次数"_s << u"奖罚|"_s + h + u"|金额"_s;
    c << u"奖罚次数"_s << u"奖罚金额"_s << u"奖罚积分"_s;
    for (const QString& x :
         {u"出勤天数"_s, u"迟到分钟"_s,   u"迟到次数"_s,   u"早退次数"_s, u"早退分钟"_s,
          u"现金业绩"_s, u"储值卡业绩"_s, u"阶梯总提成"_s, u"加班次数"_s, u"满意次数"_s,
          u"满意提成"_s, u"总提成"_s,     u"核对次数"_s,   u"核对时间"_s, u"排序工号"_s,
          u"钟数明细"_s, u"总钟数"_s,     u"总排钟数"_s,   u"总点钟数"_s, u"总点加钟"_s,
          u"总加钟数"_s, u"项目业绩"_s,   u"推荐总数"_s,   u"排推数量"_s, u"点推数量"_s,
          u"总业绩"_s,   u"点钟业绩"_s,   u"点加钟业绩"_s, u"排钟业绩"_s, u"加钟业绩"_s,
          u"推荐业绩"_s})
        c << x;
    return c;
}

QStringList wdNames(Store& store, const QString& aTable)
{
    QStringList names;
    // The table name goes into the statement as text and cannot be bound, so it must be a fixed
    // name in the code, as it is in both calls.
    QSqlQuery q = store.exec(u"SELECT F_NAME FROM "_s + aTable + u" ORDER BY F_ID"_s);
    while (q.next())
        names << q.value(0).toString().trimmed();
    return names;
}

// Every worker of the choice with his own figures: the clocks by kind and by goods category,
// the card sales, the basic wage (0 without its right), the checks registered. Keyed by the
// archive number, in the order of the workers' numbers.
std::map<QString, WdRow> wdRows(ServerContext& ctx, const RpcMethodInfo& aMethod,
                                const QString& aStart, const QString& aEnd,
                                const QString& aStartTime, const QString& aEndTime,
                                const QString& aShops, const QString& aWorker, bool aByWorkerShop,
                                bool aLeaveOutDeparted, const QString& N, const QString& R)
{
    using namespace WorkerPerformance;
    const Choice c =
        brChoice(aMethod, aStart, aEnd, aStartTime, aEndTime, aShops, 4, aWorker, aByWorkerShop);
    const StoreDriver& d = ctx.store.driver();
    const QSqlDatabase db = ctx.store.database();
    std::map<QString, WdRow> rows;
    // Asked once for the whole report. Without the right the wage is not entered at all, so it
    // does not reach the sums.
    const bool seesWage = holdsOrTakesRight(ctx, kBasicWageRight);
    {
        QVariantList binds, workerBinds;
        QString workersSql;
        // Called only for the workers' statement, so that the choice of workers is the same as in
        // brSummed; the text of the lines is not used here.
        summedLinesSql(ctx.store, c, binds, workersSql, workerBinds);
        QSet<QString> kept;
        RowReader r(db, workersSql, workerBinds, u"T_WORKER"_s);
        while (r.next())
            kept.insert(brTextAt(r, 0));
        RowReader k(db,
                    u"SELECT k.F_ARCHIVESID, k.F_ID, k.F_NAME, k.F_SEX, h.F_NAME, k.F_SHOPID, "
                    u"m.F_NAME, k.F_SALARY, k.F_STATE FROM T_WORKER k "
                    u"LEFT JOIN T_HEADSHIP h ON h.F_ID = k.F_HEADSHIPID "
                    u"LEFT JOIN T_TEAM m ON m.F_ID = k.F_TEAMID"_s,
                    {}, u"T_WORKER"_s);
        while (k.next()) {
            const QString archive = brTextAt(k, 0);
            // Only workers of the choice get a row, but each of them gets one even without a
            // single clock. The loops below add to these rows and make none.
            if (!kept.contains(archive) ||
                (aLeaveOutDeparted && brTextAt(k, 8).trimmed() == u"离职"_s))
                continue;
            WdRow& w = rows[archive];
            w.text[u"档案号"_s] = archive;
            w.text[u"工号"_s] = brTextAt(k, 1).trimmed();
            w.text[u"排序工号"_s] = brTextAt(k, 1).trimmed();
            w.text[u"姓名"_s] = brTextAt(k, 2).trimmed();
            w.text[u"性别"_s] = brTextAt(k, 3).trimmed();
            w.text[u"职务"_s] = brTextAt(k, 4).trimmed();
            w.text[u"所属店"_s] = brTextAt(k, 5).trimmed();
            // The worker's own shop stands here for the time being; a clock line further down
            // replaces it with the shop of its bill.
            w.text[u"工作店"_s] = brTextAt(k, 5).trimmed();
            w.text[u"队名"_s] = brTextAt(k, 6).trimmed();
            if (seesWage)
                w.add(u"基本工资"_s, brMoney(d, k.value(7)));
        }
    }
    {
        QVariantList binds;
        RowReader q(db, clocksSql(ctx.store, c, binds), binds, u"T_CONSUMEWORKER"_s);
        while (q.next()) {
            const auto it = rows.find(brTextAt(q, WorkerArchive));
            // A clock or card sale of someone without a row is passed over, which also keeps
            // departed workers out when they are not wanted.
            if (it == rows.end())
                continue;
            WdRow& w = it->second;
            const Currency amount = brMoneyAt(d, q, Amount);
            const Currency money = brMoneyAt(d, q, Money);
            const Currency deduct = brMoneyAt(d, q, Deduct);
            const bool goods = q.integer(IsGoods) == 1;
            const bool named = q.integer(IsNamed) == 1;
            const bool added = q.integer(IsAddClock) == 1;
            // Overwritten by each line, so after several shops the line read last decides.
            w.text[u"工作店"_s] = brTextAt(q, BillShop).trimmed();
            wdAddKind(w, goods ? u"产品"_s : u"服务"_s, amount, money, deduct);
            const QString category = brTextAt(q, GoodsType1Name).trimmed();
            if (!category.isEmpty())
                wdAddKind(w, category, amount, money, deduct);
            // Comes before the goods are set aside, so the total commission holds services and
            // goods; the card sales are added to it later.
            w.add(u"总提成"_s, deduct);
            // Goods are sales and not clocks: they count under their own kind and category but not
            // in the kinds of clock or the clock totals.
            if (goods)
                continue;
            const QString kind = named ? N : R;
            // At the top level an added clock goes to the "&加钟" column and not to the plain one,
            // so the two do not overlap.
            wdAddKind(w, added ? kind + u"&加钟"_s : kind, amount, money, deduct);
            if (added)
                wdAddKind(w, u"加钟"_s, amount, money, deduct);
            if (!category.isEmpty()) {
                // Within a category the plain kind holds every clock of that kind, added ones
                // included, and the added ones are entered once more below.
                wdAddKind(w, category + u'|' + kind, amount, money, deduct);
                if (added) {
                    wdAddKind(w, category + u"|加钟"_s, amount, money, deduct);
                    wdAddKind(w, category + u'|' + kind + u"&加钟"_s, amount, money, deduct);
                }
            }
            // A named, added clock with a quantity of 1 and a sum of 100 puts 1 into 总钟数, 总点钟数,
            // 总加钟数 and 总点加钟, and 100 into 加钟业绩, 项目业绩 and 点加钟业绩.
            w.add(u"总钟数"_s, amount);
            w.add(named ? u"总点钟数"_s : u"总排钟数"_s, amount);
            if (added) {
                w.add(u"总加钟数"_s, amount);
                w.add(u"加钟业绩"_s, money);
                if (named)
                    w.add(u"总点加钟"_s, amount);
            }
            w.add(u"项目业绩"_s, money);
            // Exactly one of the three gets the sum, so together they make up 项目业绩. A clock that
            // is not named counts as 排钟业绩 whether it was added or not.
            w.add(named ? (added ? u"点加钟业绩"_s : u"点钟业绩"_s) : u"排钟业绩"_s, money);
        }
    }
    {
        // The card sales of the period, each seller his share.
        QVariantList binds;
        RowReader q(db, rechargesSql(ctx.store, c, {}, binds), binds, u"T_SUPPLEMENT"_s);
        while (q.next()) {
            const auto it = rows.find(brTextAt(q, 0));
            if (it == rows.end())
                continue;
            // A missing share is passed on as no value and not as 0, so that rechargeShare can
            // tell the two apart.
            const std::optional<Currency> share =
                q.value(12).isNull() ? std::nullopt : d.readMoney(q.value(12));
            const Currency money = rechargeShare(brMoney(d, q.value(6)), share);
            const Currency deduct = brMoney(d, q.value(7));
            // Each row read counts as one card sale, whatever its amount.
            wdAddKind(it->second, u"售卡"_s, Currency(1), money, deduct);
            it->second.add(u"总提成"_s, deduct);
        }
    }
    // Comes after the loops over clocks and recharges, as it adds up their results. 服务|业绩 already
    // holds all categories and kinds of clock, so those are not added again.
    for (auto& [archive, w] : rows)
        w.add(u"总业绩"_s, w.sum.value(u"服务|业绩"_s) + w.sum.value(u"产品|业绩"_s) +
                               w.sum.value(u"售卡|业绩"_s));
    return rows;
}

QString wdJsonText(const QString& aText)
{
    QString out;
    // Room for the two quotes; escapes make the text longer and let it grow.
    out.reserve(aText.size() + 2);
    out += u'"';
    for (const QChar ch : aText) {
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        if (ch.unicode() < 0x20) {
            out += u"\\u%1"_s.arg(int(ch.unicode()), 4, 16, QChar(u'0'));
            continue;
        }
        out += ch;
    }
    out += u'"';
    return out;
}

// The performance by category as the JSON text {"data": [{column: value, ...}, ...]}: one
// object per worker, members only for texts that are not empty and figures that are not 0,
// every value a text. The structure alone: no rows and the member "fields" naming every
// column of the shop's categories and reward types.
// The per-worker sums as a packet (F_WORKERID … F_DEDUCT): what the cashier's report by user
// loads into its dataset as it is.
OleVariant wdSumsPacket(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aStartTime, const QString& aEndTime, const QString& aShopID,
                        const QString& aWorkerID, bool IsWorkerShopID, bool aIsNotShowDimission)
{
    static const CatalogueField fields[] = {
        queryText("F_WORKERID", 10),
        queryText("F_SHOWWORKERID", 10),
        queryText("F_WORKERNAME", 20),
        queryText("F_SHOPID", 10),
        queryTyped("F_CLOCKS", T::Decimal, 18, 2),
        queryTyped("F_NAMEDCLOCKS", T::Decimal, 18, 2),
        queryTyped("F_ADDCLOCKS", T::Decimal, 18, 2),
        brMoneyField("F_MONEY"),
        brMoneyField("F_DEDUCT"),
    };
    // Works under the method and shop ordinal of GetWorkerDeductReport, the call it answers, and
    // reads the whole period as one sum per worker.
    const auto sums =
        brSummed(ctx, TBusinessReportRule::GetWorkerDeductReport, aStartDate, aEndDate, aStartTime,
                 aEndTime, aShopID, 4, aWorkerID, IsWorkerShopID, aIsNotShowDimission);
    QList<QVariantList> rows;
    // The head brings the first four cells and is copied before the sums are appended, as the map
    // is constant here.
    for (const auto& [key, w] : sums)
        rows << (QVariantList(w.head) << brCell(w.clocks) << brCell(w.named) << brCell(w.added)
                                      << brCell(w.money) << brCell(w.deduct));
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// Has three forms of answer: a packet of sums when a user is named, the column names alone when
// only the structure is wanted, and otherwise the JSON rows. The wish for the structure comes
// first, even with a user named. AUserName only picks the form; the sums are not narrowed by it.
OleVariant GetWorkerDeductReport(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aStartTime,
                                 const QString& aEndTime, const QString& aShopID,
                                 const QString& aWorkerID, bool IsWorkerShopID, bool, bool,
                                 const QString& AUserName, int, bool aIsOnlyGetStructure, bool,
                                 bool aIsNotShowDimission)
{
    // The cashier's report by user names its user and loads the answer as a packet.
    if (!AUserName.trimmed().isEmpty() && !aIsOnlyGetStructure)
        return wdSumsPacket(ctx, aStartDate, aEndDate, aStartTime, aEndTime, aShopID, aWorkerID,
                            IsWorkerShopID, aIsNotShowDimission);
    const QString N = wdSystemText(ctx.store, u"ClockNamed"_s, u"点钟"_s);
    const QString R = wdSystemText(ctx.store, u"ClockRank"_s, u"轮钟"_s);
    // The structure needs only the two tables of names, so no worker or clock is read for it.
    if (aIsOnlyGetStructure) {
        QStringList names;
        for (const QString& c : wdColumns(N, R, wdNames(ctx.store, u"T_GOODSTYPE1"_s),
                                          wdNames(ctx.store, u"T_HORTATIVETYPE"_s)))
            names << wdJsonText(c);
        return OleVariant(u"{\"data\":[],\"fields\":["_s + names.join(u',') + u"]}"_s);
    }
    const auto rows =
        wdRows(ctx, TBusinessReportRule::GetWorkerDeductReport, aStartDate, aEndDate, aStartTime,
               aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsNotShowDimission, N, R);
    QStringList objects;
    for (const auto& [archive, w] : rows) {
        // Texts that are empty and figures that are zero are left out, so a reader has to take a
        // missing member as empty or 0.
        QStringList members;
        for (auto t = w.text.cbegin(); t != w.text.cend(); ++t)
            if (!t.value().isEmpty())
                members << wdJsonText(t.key()) + u':' + wdJsonText(t.value());
        for (auto s = w.sum.cbegin(); s != w.sum.cend(); ++s)
            if (!s.value().isZero())
                members << wdJsonText(s.key()) + u':' + wdJsonText(s.value().toString());
        // A QHash gives its entries in no fixed order; sorting makes the same data yield the same
        // text each time.
        members.sort();
        objects << u'{' + members.join(u',') + u'}';
    }
    return OleVariant(u"{\"data\":["_s + objects.join(u',') + u"]}"_s);
}

// The clock totals of each worker: "工号", "姓名", "职务", the days' clocks as text ("钟数明细":
// "MM-dd:clocks" joined by ";"), then the totals of the category report's group of clocks.
OleVariant GetWorkerTotalClockReport(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aStartTime,
                                     const QString& aEndTime, const QString& aShopID,
                                     const QString& aWorkerID, bool IsWorkerShopID, bool, bool, int,
                                     bool, bool aIsNotShowDimission)
{
    // These names are both the column titles and the keys looked up in the sums of wdRows. A name
    // without a figure there gives 0.
    static const QStringList kTotals{u"总钟数"_s,   u"总排钟数"_s, u"总点钟数"_s, u"总点加钟"_s,
                                     u"总加钟数"_s, u"项目业绩"_s, u"推荐总数"_s, u"排推数量"_s,
                                     u"点推数量"_s, u"总业绩"_s,   u"点钟业绩"_s, u"点加钟业绩"_s,
                                     u"排钟业绩"_s, u"加钟业绩"_s, u"推荐业绩"_s};
    std::vector<CatalogueField> fields{queryText(u"工号", 10),   queryText(u"档案号", 10),
                                       queryText(u"姓名", 20),   queryText(u"职务", 20),
                                       queryText(u"所属店", 10), queryText(u"钟数明细", 8000)};
    for (const QString& t : kTotals)
        fields.push_back(queryTyped(t, T::Decimal, 18, 2));
    const QString N = wdSystemText(ctx.store, u"ClockNamed"_s, u"点钟"_s);
    const QString R = wdSystemText(ctx.store, u"ClockRank"_s, u"轮钟"_s);
    const auto rows =
        wdRows(ctx, TBusinessReportRule::GetWorkerTotalClockReport, aStartDate, aEndDate,
               aStartTime, aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsNotShowDimission, N, R);
    // The days of each worker's clocks, by the bill's day.
    const auto byDay = brSummed(ctx, TBusinessReportRule::GetWorkerTotalClockReport, aStartDate,
                                aEndDate, aStartTime, aEndTime, aShopID, 4, aWorkerID,
                                IsWorkerShopID, aIsNotShowDimission, true);
    // Goods are taken off, since brSummed counts their quantity among the clocks: 5 with 2 of them
    // goods leave 3, and a day with goods alone is not listed. Lines without a readable day are
    // left out. The map is sorted by worker and day, so each list comes out in order of date.
    QHash<QString, QStringList> days;
    for (const auto& [key, w] : byDay)
        if (key.second.isValid() && !(w.clocks - w.goods).isZero())
            days[key.first] << key.second.toString(u"MM-dd"_s) + u':' +
                                   (w.clocks - w.goods).toString();
    const StoreDriver& d = ctx.store.driver();
    QList<QVariantList> out;
    for (const auto& [archive, w] : rows) {
        // The cells follow the six fixed fields; the totals follow kTotals, from which their
        // fields were made too.
        QVariantList row{w.text.value(u"工号"_s),   archive,
                         w.text.value(u"姓名"_s),   w.text.value(u"职务"_s),
                         w.text.value(u"所属店"_s), days.value(archive).join(u';')};
        for (const QString& t : kTotals)
            row << brCell(w.sum.value(t));
        out << row;
    }
    return rowsPacket(d, std::span<const CatalogueField>(fields), out);
}

OleVariant GetWorkerConsumesStata(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        queryText("F_WORKERID", 10),
        queryText("F_SHOWWORKERID", 10),
        queryText("F_WORKERNAME", 20),
        queryText("F_SHOPID", 10),
        queryTyped("F_AMOUNT", T::Decimal, 18, 2),
        brMoneyField("F_MONEY"),
        // The item check's names of the same worker and its commission.
        queryText("F_ID", 50),
        queryText("F_NAME", 20),
        brMoneyField("F_DEDUCT"),
    };
    const StoreDriver& d = ctx.store.driver();
    // No times of day and no worker are given, so the choice is left to dates and shops, with
    // departed workers included.
    const auto sums = brSummed(ctx, TBusinessReportRule::GetWorkerConsumesStata, aStartDate,
                               aEndDate, {}, {}, aShopId, 2, {}, false, false);
    QList<QVariantList> rows;
    // Number and name of the worker come a second time from places 1 and 2 of the head, for the
    // fields F_ID and F_NAME.
    for (const auto& [key, w] : sums)
        rows << (QVariantList(w.head) << brCell(w.clocks) << brCell(w.money) << w.head.value(1)
                                      << w.head.value(2) << brCell(w.deduct));
    return rowsPacket(d, fields, rows);
}

OleVariant GetWorkerConsumesGoodsStata(ServerContext& ctx, const QString& aStartDate,
                                       const QString& aEndDate, const QString& aShopId,
                                       const QString& aWorkerId)
{
    using namespace WorkerPerformance;
    static const CatalogueField fields[] = {
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_AMOUNT", T::Decimal, 18, 2),
        brMoneyField("F_MONEY"),
        queryText("F_WORKERID", 10),
        queryText("F_ID", 50),
        queryText("F_NAME", 20),
        brMoneyField("F_DEDUCT"),
    };
    const StoreDriver& d = ctx.store.driver();
    // One row per worker and item: without a worker the items of every worker of the shops.
    struct ItemSums
    {
        QString name;
        QVariant worker, number, workerName;
        Currency amount, money, deduct;
    };
    // Sorted by worker and then by item, which puts the items of one worker together in the
    // answer.
    std::map<std::pair<QString, QString>, ItemSums> items;
    for (const ClockRow& c :
         brClocks(ctx, TBusinessReportRule::GetWorkerConsumesGoodsStata, aStartDate, aEndDate, {},
                  {}, aShopId, 2, aWorkerId, false, false)) {
        // The texts are set again by every line, so the last line of a worker and item decides
        // them, while the three sums grow.
        ItemSums& i = items[{c.v[WorkerArchive].toString(), c.v[GoodsId].toString()}];
        i.name = c.v[GoodsName].toString();
        i.worker = c.v[WorkerArchive];
        i.number = c.v[WorkerNumber];
        i.workerName = c.v[WorkerName];
        i.amount += brMoney(d, c.v[Amount]);
        i.money += brMoney(d, c.v[Money]);
        i.deduct += brMoney(d, c.v[Deduct]);
    }
    QList<QVariantList> rows;
    for (const auto& [key, i] : items)
        rows << QVariantList{key.second, i.name,   brCell(i.amount), brCell(i.money),
                             i.worker,   i.number, i.workerName,     brCell(i.deduct)};
    return rowsPacket(d, fields, rows);
}

OleVariant GetWorkerConsumesGoodsDetailStata(ServerContext& ctx, const QString& aStartDate,
                                             const QString& aEndDate, const QString& aShopId,
                                             const QString& aGoodsId, const QString& aWorkerId)
{
    using namespace WorkerPerformance;
    static const CatalogueField fields[] = {
        queryText("F_RECEIVEID", 20),
        queryText("F_CHECKOUTID", 20),
        queryTyped("F_DATETIME", T::DateTime),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_AMOUNT", T::Decimal, 18, 2),
        brMoneyField("F_PRICE"),
        brMoneyField("F_MONEY"),
        brMoneyField("F_DEDUCT"),
        queryText("F_ROOMID", 50),
        queryText("F_HANDBRANDID", 50),
        // The item check's line: the worker, the consumption line, the room and hand brand as
        // the shop shows them, the kind of clock and its three times.
        queryText("F_WORKERID", 10),
        queryText("F_ID", 50),
        queryText("F_NAME", 20),
        queryText("F_CONSUMEID", 20),
        queryText("F_SHOWROOMID", 50),
        queryText("F_SHOWHANDBRANDID", 50),
        queryText("F_ISNAMED", 1),
        queryText("F_ISADDCLOCK", 1),
        queryTyped("F_ENTERDATETIME", T::DateTime),
        queryTyped("F_STARTDATETIME", T::DateTime),
        queryTyped("F_ENDDATETIME", T::DateTime),
    };
    const StoreDriver& d = ctx.store.driver();
    // Empty means every item; the lines are then narrowed by worker, shops and dates alone.
    const QString item = aGoodsId.trimmed();
    QList<ClockRow> clocks;
    for (const ClockRow& c :
         brClocks(ctx, TBusinessReportRule::GetWorkerConsumesGoodsDetailStata, aStartDate, aEndDate,
                  {}, {}, aShopId, 2, aWorkerId, false, false))
        if (item.isEmpty() || c.v[GoodsId].toString() == item)
            clocks << c;
    // Fetched for the lines that passed the item filter only, and in one go, instead of one
    // statement per line.
    const QHash<QString, LineExtras> extras = brLineExtras(ctx, clocks);
    QList<QVariantList> rows;
    for (const ClockRow& c : std::as_const(clocks)) {
        // A line that is not in the hash gives empty texts and an empty time.
        const LineExtras e = extras.value(c.v[LineId].toString());
        rows << QVariantList{c.v[ReceiveId],
                             c.v[CheckoutId],
                             storedDateTime(c.v[ReceiveTime]),
                             c.v[GoodsId],
                             c.v[GoodsName],
                             brCell(brMoney(d, c.v[Amount])),
                             brCell(brMoney(d, c.v[Price])),
                             brCell(brMoney(d, c.v[Money])),
                             brCell(brMoney(d, c.v[Deduct])),
                             c.v[RoomId],
                             c.v[HandBrandId],
                             c.v[WorkerArchive],
                             c.v[WorkerNumber],
                             c.v[WorkerName],
                             e.consume,
                             e.room.isEmpty() ? c.v[RoomId] : QVariant(e.room),
                             e.handBrand.isEmpty() ? c.v[HandBrandId] : QVariant(e.handBrand),
                             c.v[IsNamed].toInt() == 1 ? u"1"_s : u"0"_s,
                             c.v[IsAddClock].toInt() == 1 ? u"1"_s : u"0"_s,
                             e.enter,
                             storedDateTime(c.v[StartTime]),
                             storedDateTime(c.v[EndTime])};
    }
    return rowsPacket(d, fields, rows);
}

} // namespace
} // namespace business_report_rule

// The handlers are local to this source, so this registration is the only way to reach them. A new
// report needs its method entered here; methods that have no handler are named as not supported.
void registerBusinessReportRule(RpcDispatcher& d)
{
    using namespace business_report_rule;
    ServerClass(d)
        .method(TBusinessReportRule::GetBusinessReport, &GetBusinessReport)
        .method(TBusinessReportRule::GetShopCheckOutReport, &GetShopCheckOutReport)
        .method(TBusinessReportRule::GetConsumeAnalyse, &GetConsumeAnalyse)
        .method(TBusinessReportRule::GetWorkerDeductReport, &GetWorkerDeductReport)
        .method(TBusinessReportRule::GetReportForGoodsType, &GetReportForGoodsType)
        .notSupported(TBusinessReportRule::GetWorkerClockReport)
        .notSupported(TBusinessReportRule::GetWorkerClockReportFast)
        .notSupported(TBusinessReportRule::GetWorkerPriceReport)
        .notSupported(TBusinessReportRule::GetConsumeCheckOutPaymentDetail)
        .method(TBusinessReportRule::GetWorkerConsumesStata, &GetWorkerConsumesStata)
        .method(TBusinessReportRule::GetWorkerConsumesGoodsStata, &GetWorkerConsumesGoodsStata)
        .method(TBusinessReportRule::GetWorkerConsumesGoodsDetailStata,
                &GetWorkerConsumesGoodsDetailStata)
        .method(TBusinessReportRule::GetWorkerTotalClockReport, &GetWorkerTotalClockReport);
}
