/*
 * Answers report queries over the stored checkouts: whole rows, sums per time part or shop pair,
 * counts, and a takings list split by payment type. The dated reads build one bind list whose
 * order must follow the question marks of the SQL: the period first, then a type where there is
 * one, then the shops, whose condition appends its own binds while its text is made. Rows are
 * gathered in memory and leave as a packet in an OleVariant, or as a plain count or yes/no. Every
 * statement is a SELECT, and nothing is kept between calls except constant field tables.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "MasterDataRule.h"
#include "MemberReads.h"
#include "Rules.h"
#include "TimeKeeping.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

// The checkout reads of the takings, member and anomaly windows
// (docs/server/checkout.md). Amounts are summed as Currency and time parts
// formed here, the same on every database.
namespace check_out_read_rule {
namespace {

using T = CatalogueFieldType;

// The two binds of a "column >= ? AND column <= ?" pair, start then end. Callers append further
// binds to this list, so the pair has to stand first in their WHERE text as well.
QVariantList period(const QString& aStart, const QString& aEnd)
{
    return {BillStore::dateBound(aStart, false), BillStore::dateBound(aEnd, true)};
}

// Whole checkout rows in the cdsCheckOut layout. aWhere is SQL text with one question mark for
// each entry of aBinds. The default order adds the id after the time, so checkouts of the same
// moment keep a fixed order.
OleVariant checkouts(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds,
                     const QString& aOrder = u"F_DATETIME, F_ID"_s)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckOut"_s);
    return layoutPacket(ctx.store.database(), layout, aWhere, aBinds, aOrder);
}

// An amount cell read through the store's driver as a decimal. NULL counts as zero, so one
// checkout without an amount does not spoil a sum.
Currency money(ServerContext& ctx, const QVariant& v)
{
    return v.isNull() ? Currency() : storeRead(ctx.store.driver(), v, T::Decimal).toCurrency();
}

// A time cell read through the store's driver. The first toDateTime gives the library's own date
// type, the second the QDateTime that partOf needs. The result may be invalid, so test it before
// taking a part of it.
QDateTime when(ServerContext& ctx, const QVariant& v)
{
    return storeRead(ctx.store.driver(), v, T::DateTime).toDateTime().toDateTime();
}

// The key of a moment's time part, as the charts label it: weekday 0 (Sunday) to 6, hour 0
// to 23, day of the month 1 to 31, month 1 to 12, year; an unknown part is refused.
int partOf(const QString& aPart, const QDateTime& at)
{
    // Qt numbers the days Monday 1 to Sunday 7; the remainder turns Sunday's 7 into 0 and leaves
    // the others as they are.
    if (aPart.compare(u"WeekDay"_s, Qt::CaseInsensitive) == 0)
        return at.date().dayOfWeek() % 7;
    if (aPart.compare(u"Hour"_s, Qt::CaseInsensitive) == 0)
        return at.time().hour();
    if (aPart.compare(u"Day"_s, Qt::CaseInsensitive) == 0)
        return at.date().day();
    if (aPart.compare(u"Month"_s, Qt::CaseInsensitive) == 0)
        return at.date().month();
    if (aPart.compare(u"Year"_s, Qt::CaseInsensitive) == 0)
        return at.date().year();
    // Only the first 20 characters of the argument are quoted, so a long text cannot swell the
    // message.
    throw EDatabaseError(u"统计方式错误: %1"_s.arg(aPart.left(20)));
}

// Rows F_NAME (the part's key) and aSumField (the amounts summed as Currency) of the (time,
// amount) pairs a query gives, keys in order.
OleVariant byPart(ServerContext& ctx, const QString& aPart, const QString& aSumField, QSqlQuery& q)
{
    // Not static, unlike the field tables of the other reads: the second name comes from the
    // caller (F_SUM or F_AMOUNT), and a static table would keep the name of the first call.
    const CatalogueField fields[] = {
        {.name = u"F_NAME"_s, .size = 20},
        {.name = aSumField, .type = T::Decimal, .precision = 18, .scale = 2},
    };
    // The loop below calls partOf only for rows it finds, so without this trial on a fixed date an
    // unknown part over an empty period would give an empty result instead of an error.
    partOf(aPart, QDateTime(QDate(2000, 1, 1), QTime(0, 0))); // refuses before reading
    // Keyed by number, so 9 comes before 10 although the key is sent as text. Parts without a
    // checkout get no row. Only the part itself is kept: over a period of two months, 5 May and 5
    // June both add to day 5.
    std::map<int, Currency> sums;
    while (q.next()) {
        const QDateTime at = when(ctx, q.value(0));
        // A row without a valid time belongs to no part and is left out of the sums.
        if (at.isValid())
            sums[partOf(aPart, at)] += money(ctx, q.value(1));
    }
    QList<QVariantList> rows;
    for (const auto& [key, sum] : sums)
        rows.append(
            {QString::number(key), storeValue(ctx.store.driver(), OleVariant(sum), T::Decimal)});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

// Sums one checkout column per time part; byPart does the grouping. aColumn goes into the SQL as
// text, not as a bind, so it must be a fixed column name, as both callers give it, and never a
// value received from a client.
OleVariant checkoutsByPart(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aColumn,
                           const QString& aSumField, const QString& aStartDate,
                           const QString& aEndDate, const QString& aPart, const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    // Appends the shop binds behind the two of the period, which matches the place of %2 at the
    // end of the WHERE text. aMethod names the calling method for the shop check, so each read
    // passes its own.
    const QString shops = MemberReads::shops(aMethod, u"F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT F_DATETIME, %1 FROM T_CHECKOUT WHERE F_DATETIME >= ? "
                                 u"AND F_DATETIME <= ? AND %2"_s.arg(aColumn, shops),
                                 binds);
    return byPart(ctx, aPart, aSumField, q);
}

// Consumption per time part: the sum of F_CONSUME, answered under the name F_SUM.
OleVariant GetConsumeByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aPart, const QString& aShopID)
{
    return checkoutsByPart(ctx, TCheckOutRule::GetConsumeByPart, u"F_CONSUME"_s, u"F_SUM"_s,
                           aStartDate, aEndDate, aPart, aShopID);
}

// Takings per time part: the same path as GetConsumeByPart, but over F_GATHERING and answered as
// F_AMOUNT.
OleVariant GetMoneyByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aPart, const QString& aShopID)
{
    return checkoutsByPart(ctx, TCheckOutRule::GetMoneyByPart, u"F_GATHERING"_s, u"F_AMOUNT"_s,
                           aStartDate, aEndDate, aPart, aShopID);
}

// Takings of one payment type per time part. The amount is the payment row's and the time its
// checkout's: a checkout of 100 paid 60 by the asked type and 40 in cash adds 60, not 100.
OleVariant GetCardSaleByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aPart, const QString& aShopID, const QString& aCardType)
{
    QVariantList binds = period(aStartDate, aEndDate);
    // Must be appended before the shops: F_TYPE = ? stands between the period and the shop
    // condition in the SQL.
    binds << aCardType;
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetCardSaleByPart, u"k.F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT k.F_DATETIME, p.F_GATHERING FROM T_CHECKOUTPAYMENT p JOIN T_CHECKOUT k ON "
        u"k.F_ID = p.F_CHECKOUTID WHERE k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND "
        u"p.F_TYPE = ? AND "_s +
            shops,
        binds);
    return byPart(ctx, aPart, u"F_AMOUNT"_s, q);
}

// The checkouts of members in which the stored-value card took part. Checkouts without a member id
// are left out.
OleVariant GetVIPCardByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    // The percent signs on both sides find the words anywhere in F_TYPE, so a checkout that names
    // other payment types beside the card is listed too.
    binds << u"%储值卡%"_s;
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetVIPCardByDate, u"F_SHOPID"_s, aShopID, binds);
    return checkouts(ctx,
                     u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_CLIENTID IS NOT NULL AND "
                     u"F_CLIENTID <> '' AND F_TYPE LIKE ? AND "_s +
                         shops,
                     binds);
}

// The checkouts of one member in a period. aID is compared with F_CLIENTID, not with the
// checkout's own id, and no shop condition applies, so visits to every shop are found.
OleVariant GetByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aID)
{
    return checkouts(ctx, u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_CLIENTID = ?"_s,
                     period(aStartDate, aEndDate) + QVariantList{aID});
}

// The number of checkouts for each F_EFFECT value. The database does the counting, since whole
// counts need none of the care that money does; checkouts without an effect form no group.
OleVariant GetGroupByEffect(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_AMOUNT"_s, .type = T::Integer},
    };
    QVariantList binds = period(aStartDate, aEndDate);
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetGroupByEffect, u"F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_EFFECT, COUNT(*) FROM T_CHECKOUT WHERE F_DATETIME >= ? AND F_DATETIME <= ? "
        u"AND F_EFFECT IS NOT NULL AND F_EFFECT <> '' AND %1 GROUP BY F_EFFECT "
        u"ORDER BY F_EFFECT"_s.arg(shops),
        binds);
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toInt()});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

// Sums member-card checkouts per pair of checkout shop and member's home shop. Two checkouts in
// shop 001 by members of shop 002, with 100 and 50 consumed and 80 and 50 taken, give one row:
// 001, 002, 150, 130.
OleVariant GetGroupByShopIDByDate(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_ClientSHOPID"_s, .size = 10},
        {.name = u"F_Gatheringed"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_Gatheringed1"_s, .type = T::Decimal, .precision = 18, .scale = 2},
    };
    // The member-card checkouts (as GetVIPCardByDate lists them) whose shop and member's shop
    // are both of the reader's shop group; the consumption is the bills' F_CONSUME, the
    // actual consumption what they took (F_GATHERING).
    QVariantList binds = period(aStartDate, aEndDate);
    binds << u"%储值卡%"_s;
    // There is no shop argument here; the shops come from the acting user alone.
    const ShopChoice group = shopsOfActor();
    // The condition is made twice because each call appends its own binds. The checkout's shop has
    // to come first, as in the SQL text.
    QString shops = group.condition(u"k.F_SHOPID"_s, binds);
    shops += u" AND "_s + group.condition(u"m.F_SHOPID"_s, binds);
    // The inner join drops checkouts whose member has no row in T_CLIENT, since they have no home
    // shop to be grouped under.
    QSqlQuery q = ctx.store.exec(
        u"SELECT k.F_SHOPID, m.F_SHOPID, k.F_CONSUME, k.F_GATHERING FROM T_CHECKOUT k "
        u"JOIN T_CLIENT m ON m.F_ID = k.F_CLIENTID WHERE k.F_DATETIME >= ? AND "
        u"k.F_DATETIME <= ? AND k.F_TYPE LIKE ? AND "_s +
            shops,
        binds);
    // The ordered map also sets the order of the answer: by checkout shop, then by member's shop.
    std::map<std::pair<QString, QString>, std::pair<Currency, Currency>> sums;
    while (q.next()) {
        auto& s = sums[{q.value(0).toString(), q.value(1).toString()}];
        s.first += money(ctx, q.value(2));
        s.second += money(ctx, q.value(3));
    }
    QList<QVariantList> rows;
    const StoreDriver& driver = ctx.store.driver();
    for (const auto& [shops, s] : sums)
        rows.append({shops.first, shops.second, storeValue(driver, OleVariant(s.first), T::Decimal),
                     storeValue(driver, OleVariant(s.second), T::Decimal)});
    return OleVariant(packetOf(driver, {&fields[0], &fields[1], &fields[2], &fields[3]}, rows));
}

// A bound of the takings list: the station's start editor writes its own date separator
// ("2024/05/01 10:00:00") and the end carries ".998" ("2024-05-02 02:00:00.998").
QDateTime takingBound(const QString& aText, bool aEnd)
{
    // Trimmed and with one separator before dateBound sees it: " 2024/05/01 10:00:00" becomes
    // "2024-05-01 10:00:00".
    QString t = aText.trimmed();
    t.replace(u'/', u'-');
    return BillStore::dateBound(t, aEnd);
}

// A column as text, whatever kind the database returned: text is read directly, anything else goes
// through its variant.
QString takingText(const StoreDriver&, const RowReader& r, int column)
{
    return r.kind(column) == RowReader::Kind::Text ? r.text(column) : r.value(column).toString();
}

// An amount from either form a store may return, integer or other value; the driver knows how to
// read each. A cell that yields no amount counts as zero.
Currency takingMoney(const StoreDriver& d, const RowReader& r, int column)
{
    return (r.kind(column) == RowReader::Kind::Integer ? d.readMoney(r.integer(column))
                                                       : d.readMoney(r.value(column)))
        .value_or(Currency());
}

// What the takings list shows of one checkout, beside its stored row.
struct TakingCheckout
{
    // Filled once from the select and then copied into each row of the checkout. receivedAt stays
    // unset when no bill is found, and the map lists the payment types in sorted order.
    QVariantList row; // the checkout's own cells, in the packet's order up to F_SHOPNAME
    QStringList receives, rooms, tags;
    QVariant receivedAt;
    std::map<QString, Currency> payments; // per payment type, summed
};

// The takings list ("营业流水报表"): one row per checkout and payment type, the checkout's
// fields repeated on each, with F_PAYTYPE and F_PAYMONEY; a checkout without payment rows
// gives one row with neither. The caller sees what the business report lets him see: without
// right 108 every SkipNum-th checkout of a shop is left out, by the same count; without
// right 18 only his own checkouts. aSkipNum is not read (docs/server/checkout.md).
OleVariant GetCheckOutByDateForShow(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    const QString& aUserID, const QString&,
                                    bool aIsFilteredBankBusinessData)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_CLIENTCANCOSTMONEY"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_GATHERINGSUM"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_SUPPLEMENTMONEY"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_CONSUME"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_EARNEST"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_REBATE"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_CLIENTREBATE"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_REBATEMONEY"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_ODDMENT"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_TICKET"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_GATHERING"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_CLIENTID"_s, .size = 20},
        {.name = u"F_TYPE"_s, .size = 200},
        {.name = u"F_INTEGRAL"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_INTRODUCERID"_s, .size = 20},
        {.name = u"F_INTRODUCERINTEGRAL"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_EFFECT"_s, .size = 20},
        {.name = u"F_REMARK"_s, .size = 250},
        {.name = u"F_OTHERINFO"_s, .size = 200},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SUPPLEMENTAUTOID"_s, .size = 20},
        {.name = u"F_HANDWORKID"_s, .size = 50},
        {.name = u"F_ISSTROKECARD"_s, .type = T::Integer},
        {.name = u"F_ISPACKAGE"_s, .type = T::Integer},
        {.name = u"F_CLIENTSHOPID"_s, .size = 10},
        {.name = u"F_SHOPNAME"_s, .size = 50},
        // Made here from the checkout's bills and payments.
        {.name = u"F_RECEIVEID"_s, .size = 500},
        {.name = u"F_ROOMID"_s, .size = 500},
        {.name = u"F_HANDBRANDID"_s, .size = 500},
        {.name = u"F_RECEIVEDATETIME"_s, .type = T::DateTime},
        {.name = u"F_PRACTICESUM"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_PAYTYPE"_s, .size = 20},
        {.name = u"F_PAYMONEY"_s, .type = T::Decimal, .precision = 18, .scale = 2},
    };
    // Indexes 0 to 28 are the same in the field table, in the select and in the row, so a column
    // added to one must be added to all at the same place. The select's columns 29 to 31 are the
    // stored bill, room and tag texts.
    constexpr int kOwnCells = 29; // F_ID .. F_SHOPNAME come from the select
    const StoreDriver& d = ctx.store.driver();
    QDateTime from = takingBound(aStartDate, false);
    QDateTime to = takingBound(aEndDate, true);
    // A period given backwards is turned round; otherwise the condition would match nothing.
    if (from > to)
        std::swap(from, to);
    const ShopChoice shops = readShops(TCheckOutRule::GetCheckOutByDateForShow, aShopID);
    // With right 18 the asked user filters the list, and an empty one means all cashiers. Without
    // it the acting user's own name replaces whatever was asked.
    QString user = aUserID.trimmed();
    if (!holdsOrTakesRight(ctx, 18)) {
        const ActingUser& actor = ctx.actor();
        if (actor.isUser())
            user = actor.name;
    }
    const bool everyCheckout = holdsOrTakesRight(ctx, 108);
    QHash<QString, int> skipOf;
    // Reads the SkipNum of each shop in question once, before the rows. When every shop is chosen
    // the list of ids comes from T_SHOP. The default of 0 leaves nothing out.
    if (!everyCheckout) {
        QStringList ids = shops.ids;
        if (shops.everyShop) {
            QSqlQuery all = ctx.store.exec(u"SELECT F_ID FROM T_SHOP"_s);
            while (all.next())
                ids << all.value(0).toString();
        }
        for (const QString& shop : std::as_const(ids))
            skipOf.insert(shop, BillMarks::shopNumber(ctx.store, shop, u"SkipNum"_s, 0));
    }
    QVariantList binds{TimeKeeping::at(ctx.store, from), TimeKeeping::at(ctx.store, to)};
    // This condition and its binds serve all three queries below, so each of them must call
    // T_CHECKOUT k. Making the text also completes binds, so it has to happen before the first
    // query runs.
    const QString within =
        u"k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND "_s + shops.condition(u"k.F_SHOPID"_s, binds);

    std::vector<TakingCheckout> list;
    // Maps a checkout id to its position in the list. Positions stay right while the vector grows,
    // where pointers to its elements would not.
    QHash<QString, qsizetype> indexOf;
    {
        // The sort order decides more than the display: the count below numbers the checkouts of a
        // shop in this order, so another order would leave out other checkouts. Both outer joins
        // keep checkouts without a member or a known shop.
        RowReader q(ctx.store.database(),
                    u"SELECT k.F_ID, k.F_DATETIME, k.F_CLIENTCANCOSTMONEY, k.F_GATHERINGSUM, "
                    u"k.F_SUPPLEMENTMONEY, k.F_CONSUME, k.F_EARNEST, k.F_REBATE, "
                    u"k.F_CLIENTREBATE, k.F_REBATEMONEY, k.F_ODDMENT, k.F_TICKET, k.F_GATHERING, "
                    u"k.F_CLIENTID, k.F_TYPE, k.F_INTEGRAL, k.F_INTRODUCERID, "
                    u"k.F_INTRODUCERINTEGRAL, k.F_EFFECT, k.F_REMARK, k.F_OTHERINFO, k.F_SHOPID, "
                    u"k.F_USERID, k.F_SUPPLEMENTAUTOID, k.F_HANDWORKID, k.F_ISSTROKECARD, "
                    u"k.F_ISPACKAGE, m.F_SHOPID, s.F_NAME, k.F_RECEIVEID, k.F_ROOMID, "
                    u"k.F_HANDBRANDID FROM T_CHECKOUT k LEFT JOIN T_CLIENT m ON m.F_ID = "
                    u"k.F_CLIENTID LEFT JOIN T_SHOP s ON s.F_ID = k.F_SHOPID WHERE "_s +
                        within + u" ORDER BY k.F_SHOPID, k.F_DATETIME, k.F_ID"_s,
                    binds, u"T_CHECKOUT"_s);
        QHash<QString, int> seen;
        while (q.next()) {
            const QString shop = takingText(d, q, 21);
            // The business report's count: over every checkout of the shop in the period,
            // before the cashier and the bank filter choose.
            if (!everyCheckout) {
                // With a SkipNum of 3 the checkouts 3, 6, 9 and so on of that shop are left out. A
                // shop missing from the map gives 0, which the test for skip > 0 turns into no
                // skipping and which keeps the remainder from dividing by zero.
                const int skip = skipOf.value(shop);
                const int n = ++seen[shop];
                if (skip > 0 && n % skip == 0)
                    continue;
            }
            if (!user.isEmpty() && takingText(d, q, 22) != user)
                continue;
            // Only a type that is exactly this word is dropped; a checkout whose F_TYPE names
            // other payments beside it stays.
            if (aIsFilteredBankBusinessData && takingText(d, q, 14).trimmed() == u"银行卡"_s)
                continue;
            TakingCheckout c;
            c.row.reserve(kOwnCells);
            // Money and moments go on as the store holds them: the packet reads them through
            // the same driver.
            for (int i = 0; i < kOwnCells; ++i) {
                const CatalogueField& f = fields[i];
                if (f.type == T::Integer)
                    c.row << (q.kind(i) == RowReader::Kind::Integer ? int(q.integer(i))
                                                                    : q.value(i).toInt());
                else if (f.type == T::Decimal || f.type == T::DateTime)
                    c.row << q.value(i);
                else
                    c.row << takingText(d, q, i);
            }
            // Without bills of its own (an imported checkout) the stored texts stand.
            c.receives = takingText(d, q, 29).split(u' ', Qt::SkipEmptyParts);
            c.rooms = takingText(d, q, 30).split(u' ', Qt::SkipEmptyParts);
            c.tags = takingText(d, q, 31).split(u' ', Qt::SkipEmptyParts);
            // Entered before push_back, while the size of the list is still the index the new
            // checkout will get.
            indexOf.insert(takingText(d, q, 0), qsizetype(list.size()));
            list.push_back(std::move(c));
        }
    }
    if (!list.empty()) {
        // The bills each checkout closed, by their shown room and tag numbers.
        QSet<QString> fromBills;
        RowReader r(ctx.store.database(),
                    u"SELECT r.F_CHECKOUTID, r.F_ID, rm.F_SHOWID, r.F_ROOMID, hb.F_SHOWID, "
                    u"r.F_HANDBRANDID, r.F_DATETIME FROM T_RECEIVE r JOIN T_CHECKOUT k ON "
                    u"k.F_ID = r.F_CHECKOUTID LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
                    u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID WHERE "_s +
                        within + u" ORDER BY r.F_CHECKOUTID, r.F_DATETIME, r.F_ID"_s,
                    binds, u"T_RECEIVE"_s);
        while (r.next()) {
            const QString id = takingText(d, r, 0);
            // The query knows only period and shops, so it also returns bills of checkouts left
            // out above by count, cashier or bank filter; these are passed over.
            const auto at = indexOf.constFind(id);
            if (at == indexOf.cend())
                continue;
            TakingCheckout& c = list[size_t(*at)];
            // The first bill of a checkout clears the stored texts, so that the lists come from
            // the bills alone. As bills are read in order of time, that first one also gives the
            // earliest bill time.
            if (!fromBills.contains(id)) {
                fromBills.insert(id);
                c.receives.clear();
                c.rooms.clear();
                c.tags.clear();
                c.receivedAt = r.value(6);
            }
            // Adds a number once and skips blank ones: two bills in room 8 and one in room 9 give
            // "8 9".
            const auto add = [](QStringList& to, const QString& v) {
                if (!v.trimmed().isEmpty() && !to.contains(v.trimmed()))
                    to << v.trimmed();
            };
            add(c.receives, takingText(d, r, 1));
            // The number shown to people is preferred; the internal id stands in when the room has
            // none. Tags follow the same rule.
            const QString room = takingText(d, r, 2);
            add(c.rooms, room.isEmpty() ? takingText(d, r, 3) : room);
            const QString tag = takingText(d, r, 4);
            add(c.tags, tag.isEmpty() ? takingText(d, r, 5) : tag);
        }
    }
    if (!list.empty()) {
        RowReader p(ctx.store.database(),
                    u"SELECT p.F_CHECKOUTID, p.F_TYPE, p.F_GATHERING FROM T_CHECKOUTPAYMENT p "
                    u"JOIN T_CHECKOUT k ON k.F_ID = p.F_CHECKOUTID WHERE "_s +
                        within,
                    binds, u"T_CHECKOUTPAYMENT"_s);
        // Payments of one type are added together: cash rows of 100 and 50 become a single entry
        // of 150, hence one row in the list. Payments of checkouts left out above find no index
        // and are ignored.
        while (p.next()) {
            const auto at = indexOf.constFind(takingText(d, p, 0));
            if (at != indexOf.cend())
                list[size_t(*at)].payments[takingText(d, p, 1).trimmed()] += takingMoney(d, p, 2);
        }
    }
    QList<QVariantList> rows;
    rows.reserve(qsizetype(list.size()) * 2);
    for (const TakingCheckout& c : list) {
        QVariantList base = c.row;
        // The order must follow the field table after F_SHOPNAME: bills, rooms, tags, bill time.
        // The lambda below then adds the last three cells.
        base << c.receives.join(u' ') << c.rooms.join(u' ') << c.tags.join(u' ') << c.receivedAt;
        const auto add = [&](const QString& type, Currency amount) {
            QVariantList row = base;
            // "实刷": what this payment charged. The list adds the rows of one checkout, so a
            // checkout paid half in cash and half by bank card shows the sum of both, and the
            // mall file reports a cash sale with its amount.
            row << storeValue(d, OleVariant(amount), T::Decimal) << type
                << storeValue(d, OleVariant(amount), T::Decimal);
            rows.append(std::move(row));
        };
        // Keeps a checkout without payments on the list, with an empty type and zero amounts.
        if (c.payments.empty())
            add({}, Currency());
        for (const auto& [type, amount] : c.payments)
            add(type, amount);
    }
    QList<const CatalogueField*> defs;
    for (const CatalogueField& f : fields)
        defs << &f;
    return OleVariant(packetOf(d, defs, rows));
}

// Counts backed-up checkouts by the time of their removal, not of the checkout, and by the shop of
// the removal. aTypes needs at least one entry, as it fills the IN list.
int backupCount(ServerContext& ctx, const RpcMethodInfo& aMethod, const QStringList& aTypes,
                const QString& aStartDate, const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    QStringList marks;
    // One question mark for each type, so two types give "?, ?". Their binds go between those of
    // the period and those of the shops, as in the SQL.
    for (const QString& t : aTypes) {
        binds << t;
        marks << u"?"_s;
    }
    const QString shops = MemberReads::shops(aMethod, u"F_DELETE_SHOPID"_s, aShopID, binds);
    QSqlQuery q =
        ctx.store.exec(u"SELECT COUNT(*) FROM T_BACKUP_CHECKOUT WHERE F_DELETE_DATETIME >= ? AND "
                       u"F_DELETE_DATETIME <= ? AND F_DELETE_TYPE IN (%1) AND %2"_s.arg(
                           marks.join(u", "_s), shops),
                       binds);
    return q.next() ? q.value(0).toInt() : 0;
}

// Counts the deletions, which are stored under either of two type words.
int GetDeleteCheckoutCount(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                           const QString& aShopID)
{
    return backupCount(ctx, TCheckOutRule::GetDeleteCheckoutCount, {u"删除"_s, u"删单"_s},
                       aStartDate, aEndDate, aShopID);
}

// Counts the changed checkouts: the same backup table as for deletions, told apart by the type
// word alone.
int GetReCheckoutCount(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aShopID)
{
    return backupCount(ctx, TCheckOutRule::GetReCheckoutCount, {u"改单"_s}, aStartDate, aEndDate,
                       aShopID);
}

// True when the number is free to use. A blank one is always accepted, so many checkouts may go
// without; otherwise a single checkout with that number, in whichever shop, makes it false.
bool CheckHandWorkId(ServerContext& ctx, const QString& aHandWorkId)
{
    if (aHandWorkId.trimmed().isEmpty())
        return true;
    QSqlQuery q =
        ctx.store.exec(u"SELECT 1 FROM T_CHECKOUT WHERE F_HANDWORKID = ?"_s, {aHandWorkId});
    return !q.next();
}

} // namespace
} // namespace check_out_read_rule

// Ties each method description to its function. The functions are local to this file, so a new
// read cannot be called until it is listed here, and the description it passes to the shop check
// should be the one it is registered under.
void registerCheckOutReadRule(RpcDispatcher& d)
{
    using namespace check_out_read_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetVIPCardByDate, &GetVIPCardByDate)
        .method(TCheckOutRule::GetByDateID, &GetByDateID)
        .method(TCheckOutRule::GetGroupByEffect, &GetGroupByEffect)
        .method(TCheckOutRule::GetConsumeByPart, &GetConsumeByPart)
        .method(TCheckOutRule::GetGroupByShopIDByDate, &GetGroupByShopIDByDate)
        .method(TCheckOutRule::GetCheckOutByDateForShow, &GetCheckOutByDateForShow)
        .method(TCheckOutRule::CheckHandWorkId, &CheckHandWorkId)
        .method(TCheckOutRule::GetMoneyByPart, &GetMoneyByPart)
        .method(TCheckOutRule::GetCardSaleByPart, &GetCardSaleByPart)
        .method(TCheckOutRule::GetDeleteCheckoutCount, &GetDeleteCheckoutCount)
        .method(TCheckOutRule::GetReCheckoutCount, &GetReCheckoutCount);
}
