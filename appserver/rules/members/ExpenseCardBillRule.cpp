// TExpenseCardRule's bookings against consumption cards and the checkout of their bills
// (registered by registerExpenseCardRule). The rules are written down in docs/server/members.md.

#include "BillMarks.h"
#include "BillStore.h"
#include "ExpenseCards.h"
#include "MoneySets.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace expense_card_bill_rule {
namespace {

using namespace ExpenseCards;
using T = CatalogueFieldType;

const QString kChargeTable = u"KIV_CARDCHARGE"_s;
const QString kPayType = u"消费卡"_s;

// What a line charged to a card is worth: what it collects less the tickets' value, never
// below zero; a line of consumption given back (it collects less than nothing) gives its
// whole sum back.
Currency lineWorth(Currency g, Currency t)
{
    if (g < Currency())
        return g;
    return g > t ? g - t : Currency();
}

Currency lineValue(Store& store, const QVariant& gathering, const QVariant& ticket)
{
    return lineWorth(store.driver().readMoney(gathering).value_or(Currency()),
                     store.driver().readMoney(ticket).value_or(Currency()));
}

struct Charge
{
    QString receive;
    QString card; // the card the lines are charged to (a slave's own number)
    Currency amount;
};

// New rows of a server table in a dataset to append to, with the named columns.
std::unique_ptr<TClientDataSet> newRows(Store& store, const QString& table,
                                        const QStringList& columns)
{
    return MoneySets::rowsOf(store, table, columns, u"1 = 0"_s, {});
}

// What the bills took from their cards, written by the server only (no change set may name
// the table), inside the caller's transaction.
void addCharges(Store& store, const QList<Charge>& charges, const QString& kind,
                const QString& shop)
{
    for (const Charge& c : charges) {
        if (c.amount == Currency())
            continue;
        store.exec(u"INSERT INTO KIV_CARDCHARGE (F_ID, F_RECEIVEID, F_CARDID, F_MONEY, F_KIND, "
                   u"F_DATETIME) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {IdCounter::shopKeyWithin(store, kChargeTable, shop), c.receive, c.card,
                    store.driver().moneyValue(c.amount), kind,
                    storeValue(store.driver(), OleVariant(Clock::now()), T::DateTime)});
    }
}

// The balance moves of charges: each charge taken from the card that pays for its card,
// within a slave's limits.
QMap<QString, Currency> balanceMoves(Store& store, const QList<Charge>& charges)
{
    QMap<QString, Currency> moves;
    for (const Charge& c : charges) {
        checkSlaveLimits(store, c.card, c.amount);
        const QString payer = payerOf(store, c.card);
        moves[payer] = moves.value(payer) - c.amount;
    }
    return moves;
}

// How the window that books took its package tickets off the item: the quick consumption
// takes one ticket per unit (at least one), the hand-tag billing only the first.
enum class TicketUse
{
    PerUnit,
    FirstOnly
};

struct Booking
{
    QString card;      // the card booked against (the hand tag's card)
    QString handBrand; // the hand tag's record id; empty for the card itself
    UserInfo who;
    OleVariant consumption;
    OleVariant tickets;
    TicketUse ticketUse = TicketUse::PerUnit;
    // The booking binds the free hand tag to the card first (the tag-binding window).
    bool bindsTag = false;
};

const QString kRefundKind = u"退消费"_s;
// Consumption given back: any line needs this right, a count below -1 the second too.
constexpr int kRefundRight = 166;
constexpr int kRefundManyRight = 295;
// What a card may get back by negative counts in one business day, unless the shop sets
// its own figure.
const QString kRefundLimitParameter = u"ExpenseCardRefundLimit"_s;
constexpr int kRefundLimitDefault = 5000;

Currency refundLimitOf(Store& store, const QString& shop)
{
    const std::optional<Currency> own =
        Currency::parse(BillMarks::shopParameter(store, shop, kRefundLimitParameter));
    return own && *own >= Currency() ? *own : Currency(kRefundLimitDefault);
}

QString systemText(Store& store, const QString& id)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {id});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// What the card got back by negative counts in the current business day. The day runs from
// the end of the one before to its own end, so that the hours between a day's end and the
// next day's start belong to the next day: a window from the day's start would leave a
// refund made in those hours out of every day's limit.
Currency refundedToday(Store& store, const QString& card)
{
    QString from, to, date;
    const QDateTime now = Clock::currentDateTime();
    BusinessDayWindow(systemText(store, u"BusinessStartTime"_s),
                      systemText(store, u"BusinessEndTime"_s), now, from, to, date);
    QDateTime end = QDateTime::fromString(to, u"yyyy-MM-dd hh:mm:ss"_s);
    if (end.isValid() && now > end)
        end = end.addDays(1);
    const QDateTime begin = end.addDays(-1);
    const auto at = [&](const QDateTime& t) {
        return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(t)), T::DateTime);
    };
    QSqlQuery q = store.exec(u"SELECT F_MONEY FROM KIV_CARDCHARGE WHERE F_CARDID = ? AND "
                             u"F_KIND = ? AND F_DATETIME > ? AND F_DATETIME <= ?"_s,
                             {card, kRefundKind, at(begin), at(end)});
    Currency given;
    while (q.next())
        given -= store.driver().readMoney(q.value(0)).value_or(Currency());
    return given;
}

// A line of consumption given back: the rights the server asks for it, and what a package
// item may not do.
void checkGivenBack(ServerContext& ctx, const QString& id, const QString& goods, Currency amount)
{
    if (!holdsOrTakesRight(ctx, kRefundRight))
        throw EAccessDenied(u"您没有权限进行退消费操作!"_s);
    if (amount >= Currency(-1))
        return;
    if (!holdsOrTakesRight(ctx, kRefundManyRight))
        throw EAccessDenied(u"您没有权限进行改负数量退消费操作!"_s);
    QSqlQuery q =
        ctx.store.exec(u"SELECT COALESCE(F_ISPACKAGE, 0) FROM T_GOODS WHERE F_ID = ?"_s, {goods});
    if (q.next() && q.value(0).toInt() == 1)
        throw EDatabaseError(u"消费[%1]: 您不能对套票项目进行改负数量退消费操作!"_s.arg(id));
}

// The bill a booking sent again after a lost answer stored already: every line id of it
// is stored, on the card's bills; empty when none is. A line id stored elsewhere refuses.
QString bookedAlready(Store& store, const QList<PacketRow>& lines, const QString& number)
{
    QString bill;
    int found = 0;
    for (const PacketRow& line : lines) {
        const QString id = textOf(line, u"F_ID"_s);
        QSqlQuery q = store.exec(
            u"SELECT F_RECEIVEID, F_ExpenseCardID FROM T_CONSUME WHERE F_ID = ?"_s, {id});
        if (!q.next())
            continue;
        if (q.value(1).toString().trimmed() != number || (found > 0 && q.value(0) != bill))
            throw EDatabaseError(u"消费[%1]已经记账"_s.arg(id));
        bill = q.value(0).toString();
        ++found;
    }
    if (found > 0 && found != lines.size())
        throw EDatabaseError(u"消费已经部分记账"_s);
    return bill;
}

// Binds the free hand tag to the card inside the booking's transaction: of two stations
// binding one tag at once the second finds it bound and is refused.
void bindTag(Store& store, const QString& tag, const Card& c)
{
    QSqlQuery q = store.exec(
        u"SELECT F_BindExpenseCardID, COALESCE(F_ISHIDE, 0) FROM T_HANDBRAND WHERE F_ID = ?"_s,
        {tag});
    if (!q.next())
        throw EDatabaseError(u"手牌[%1]不存在"_s.arg(tag));
    const QString bound = q.value(0).toString().trimmed();
    const bool own = q.value(1).toInt() != 0;
    q.finish();
    if (own)
        throw EDatabaseError(u"手牌[%1]是非法浴场手牌, 不能绑定"_s.arg(tag));
    if (!bound.isEmpty())
        throw EDatabaseError(u"手牌已经和消费卡[%1]绑定,\r不能重复绑定"_s.arg(bound));
    QSqlQuery u = store.exec(
        u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = ?, F_BindDateTime = ? WHERE F_ID = ? "
        u"AND COALESCE(F_BindExpenseCardID, '') = ''"_s,
        {c.number, storeValue(store.driver(), OleVariant(Clock::now()), T::DateTime), tag});
    if (u.numRowsAffected() != 1)
        throw EDatabaseError(u"手牌已经和消费卡绑定,\r不能重复绑定"_s);
}

// The package tickets a booking takes, in the order sent, and what they take off its first
// line (each at most the item's price, the first one at most the line's sum); without tickets,
// the chosen coupon type's money, at most the sum.
struct Deduction
{
    QStringList tickets;
    Currency money;
};

Deduction deductionOf(Store& store, const Booking& b, Currency aPrice, Currency aAmount)
{
    Deduction d;
    const Currency sum = aPrice * aAmount;
    QStringList sent;
    for (const PacketRow& t : rowsOf(b.tickets))
        if (const QString id = textOf(t, u"F_ID"_s); !id.isEmpty() && !sent.contains(id))
            sent << id;
    if (sent.isEmpty()) {
        if (b.who.ticketType.isEmpty())
            return d;
        QSqlQuery q = store.exec(u"SELECT F_MONEY FROM T_TICKETTYPE WHERE F_ID = ?"_s,
                                 {b.who.ticketType});
        if (!q.next())
            throw EDatabaseError(u"券类型[%1]不存在"_s.arg(b.who.ticketType));
        d.money = std::min(store.driver().readMoney(q.value(0)).value_or(Currency()), sum);
        return d;
    }
    const qsizetype taken =
        b.ticketUse == TicketUse::FirstOnly
            ? 1
            : std::clamp<qsizetype>(qsizetype(aAmount.truncated()), 1, sent.size());
    for (qsizetype i = 0; i < taken; ++i) {
        QSqlQuery q =
            store.exec(u"SELECT F_OLDMONEY FROM T_TICKET WHERE F_ID = ?"_s, {sent.at(i)});
        if (!q.next())
            throw EDatabaseError(u"套票不存在"_s);
        const Currency value = store.driver().readMoney(q.value(0)).value_or(Currency());
        d.money += std::min(value, b.ticketUse == TicketUse::FirstOnly ? sum : aPrice);
        d.tickets << sent.at(i);
    }
    d.money = std::min(d.money, sum);
    return d;
}

// The open bill of the card on the hand tag, or a new one in the set.
QString billFor(Store& store, QList<DeltaSave::ChangeSetRow>& set, const Booking& b, const Card& c)
{
    QSqlQuery q = store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE "_s + BillStore::openBill() +
                                 u" AND F_ExpenseCardID = ? AND COALESCE(F_HANDBRANDID, '') = ? "
                                 u"AND F_SHOPID = ? ORDER BY F_DATETIME, F_ID"_s,
                             {c.number, b.handBrand, b.who.shop});
    if (q.next())
        return q.value(0).toString();
    q.finish();
    auto rows =
        newRows(store, u"T_RECEIVE"_s,
                {u"F_ID"_s, u"F_SHOPID"_s, u"F_HANDBRANDID"_s, u"F_DATETIME"_s, u"F_AMOUNT"_s,
                 u"F_MALEAMOUNT"_s, u"F_USERID"_s, u"F_ISSTROKECARD"_s, u"F_CASHTYPE"_s,
                 u"F_IsContinuous"_s, u"F_ExpenseCardID"_s, u"F_ExpenseCardCode"_s, u"F_JOINID"_s});
    const QString id = IdCounter::shopKeyWithin(store, u"T_RECEIVE"_s, b.who.shop);
    rows->Append();
    rows->FieldByName(u"F_ID")->SetAsString(id);
    rows->FieldByName(u"F_SHOPID")->SetAsString(b.who.shop);
    if (!b.handBrand.isEmpty())
        rows->FieldByName(u"F_HANDBRANDID")->SetAsString(b.handBrand);
    rows->FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    rows->FieldByName(u"F_AMOUNT")->SetAsInteger(1);
    rows->FieldByName(u"F_MALEAMOUNT")->SetAsInteger(0);
    rows->FieldByName(u"F_USERID")->SetAsString(b.who.user);
    rows->FieldByName(u"F_ISSTROKECARD")->SetAsInteger(0);
    rows->FieldByName(u"F_CASHTYPE")->SetAsInteger(0);
    rows->FieldByName(u"F_IsContinuous")->SetAsInteger(0);
    rows->FieldByName(u"F_ExpenseCardID")->SetAsString(c.number);
    rows->FieldByName(u"F_ExpenseCardCode")->SetAsString(c.uniqueCode);
    rows->FieldByName(u"F_JOINID")->SetAsString(c.uniqueCode.right(6));
    rows->Post();
    MoneySets::add(set, u"T_RECEIVE"_s, *rows);
    return id;
}

// The package tickets a booking takes: each one of the card, unused, marked used by the
// booking's first line. Their value is already off the lines' amounts.
void useTickets(Store& store, QList<DeltaSave::ChangeSetRow>& set, const Booking& b, const Card& c,
                const QStringList& ids, const QString& consumeId, const QString& receiveId)
{
    if (ids.isEmpty())
        return;
    QVariantList binds;
    const QString in = BillStore::marks(ids, binds);
    auto rows = MoneySets::rowsOf(store, u"T_TICKET"_s,
                                  {u"F_ID"_s, u"F_STATE"_s, u"F_CLIENTID"_s, u"F_ConsumeID"_s,
                                   u"F_RECEIVEID"_s, u"F_CHECKOUTTIME"_s, u"F_CHECKOUTUSER"_s,
                                   u"F_CHECKOUTSHOPID"_s},
                                  u"F_ID IN ("_s + in + u')', binds);
    if (rows->RecordCount() != ids.size())
        throw EDatabaseError(u"套票不存在"_s);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString owner = rows->FieldByName(u"F_CLIENTID")->AsString();
        if (owner != c.number && owner != payerOf(store, c.number))
            throw EDatabaseError(
                u"券[%1]不属于消费卡[%2]"_s.arg(rows->FieldByName(u"F_ID")->AsString(), c.number));
        if (rows->FieldByName(u"F_STATE")->AsInteger() != 0)
            throw EDatabaseError(u"券[%1]已经使用"_s.arg(rows->FieldByName(u"F_ID")->AsString()));
        rows->Edit();
        rows->FieldByName(u"F_STATE")->SetAsInteger(1);
        rows->FieldByName(u"F_ConsumeID")->SetAsString(consumeId);
        rows->FieldByName(u"F_RECEIVEID")->SetAsString(receiveId);
        rows->FieldByName(u"F_CHECKOUTTIME")->SetAsDateTime(Clock::now());
        rows->FieldByName(u"F_CHECKOUTUSER")->SetAsString(b.who.user);
        rows->FieldByName(u"F_CHECKOUTSHOPID")->SetAsString(b.who.shop);
        rows->Post();
    }
    MoneySets::add(set, u"T_TICKET"_s, *rows);
}

// Books the consumption against the card in one transaction: the lines on the card's open
// bill of the hand tag, their value taken from the paying card with its log row. Every
// line carries its own new id; a line id stored already refuses the whole booking, so a
// retry after a lost answer books nothing twice.
void book(ServerContext& ctx, const Booking& b, int& oErrorCount, QString& oMessage)
{
    QString shop;
    QString bill;
    bool already = false;
    const bool stored = RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        Store& store = ctx.store;
        if (b.who.shop.isEmpty())
            throw EDatabaseError(u"没有操作员的分店"_s);
        shop = b.who.shop;
        const std::optional<Card> c = card(store, b.card);
        if (!c)
            throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(b.card.trimmed()));
        if (c->type == kMemberType)
            throw EDatabaseError(u"会员卡[%1]不能在此消费"_s.arg(c->number));
        if (c->state == kDisabled)
            throw EDatabaseError(u"消费卡[%1]已禁用"_s.arg(c->number));
        QList<PacketRow> lines = rowsOf(b.consumption);
        // A tag bound without a default item books nothing on it.
        if (b.bindsTag)
            lines.removeIf([](const PacketRow& l) { return textOf(l, u"F_GOODSID"_s).isEmpty(); });
        if (lines.isEmpty() && !b.bindsTag)
            throw EDatabaseError(u"没有要记账的消费"_s);
        for (const PacketRow& line : lines)
            if (textOf(line, u"F_ID"_s).isEmpty())
                throw EDatabaseError(u"消费记录没有编号, 不能记账"_s);
        if (!lines.isEmpty()) {
            bill = bookedAlready(store, lines, c->number);
            if (!bill.isEmpty()) {
                already = true;
                return;
            }
        }
        if (b.bindsTag)
            bindTag(store, b.handBrand, *c);
        if (lines.isEmpty())
            return;
        QSet<QString> ids;
        Currency total;
        Currency givenBack;
        Deduction deduction;
        for (const PacketRow& line : lines) {
            const QString id = textOf(line, u"F_ID"_s);
            if (ids.contains(id))
                throw EDatabaseError(u"消费[%1]重复"_s.arg(id));
            ids.insert(id);
            const QString goods = textOf(line, u"F_GOODSID"_s);
            QSqlQuery g = store.exec(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = ?"_s, {goods});
            if (goods.isEmpty() || !g.next())
                throw EDatabaseError(u"项目[%1]不存在"_s.arg(goods));
            const Currency price = store.driver().readMoney(g.value(0)).value_or(Currency());
            g.finish();
            const Currency amount = moneyOf(line, u"F_AMOUNT"_s).value_or(Currency());
            const Currency gathering = moneyOf(line, u"F_GATHERINGSUM"_s).value_or(Currency());
            const Currency ticket = moneyOf(line, u"F_TICKETMONEY"_s).value_or(Currency());
            if (amount == Currency())
                throw EDatabaseError(u"消费[%1]的数量不能为0"_s.arg(id));
            if (amount < Currency())
                checkGivenBack(ctx, id, goods, amount);
            if ((amount > Currency() && gathering < Currency()) || ticket < Currency())
                throw EDatabaseError(u"消费[%1]的金额不能为负数"_s.arg(id));
            // The card pays what the server's own price and tickets make of the line, whatever
            // the station worked out.
            if (moneyOf(line, u"F_PRICE"_s).value_or(Currency()) != price)
                throw EDatabaseError(u"消费[%1]的单价 %2 与项目[%3]的价格 %4 不符"_s.arg(
                    id, moneyOf(line, u"F_PRICE"_s).value_or(Currency()).toString(2), goods,
                    price.toString(2)));
            // Consumption given back returns its whole sum: no coupon or ticket is taken.
            const Deduction off = &line == &lines.first() && amount > Currency()
                                      ? deductionOf(store, b, price, amount)
                                      : Deduction();
            if (&line == &lines.first())
                deduction = off;
            const Currency value = lineWorth(gathering, ticket);
            if (value != price * amount - off.money)
                throw EDatabaseError(u"消费[%1]的金额 %2 与计算结果 %3 不符"_s.arg(
                    id, value.toString(2), (price * amount - off.money).toString(2)));
            total += value;
            if (value < Currency())
                givenBack -= value;
        }
        if (givenBack > Currency()) {
            const Currency limit = refundLimitOf(store, b.who.shop);
            if (refundedToday(store, c->number) + givenBack > limit)
                throw EDatabaseError(
                    u"您退消费的累计金额已大于%1,禁止操作,请检查!"_s.arg(limit.toString(0)));
        }

        QList<DeltaSave::ChangeSetRow> set;
        const QString receive = billFor(store, set, b, *c);
        auto rows = newRows(
            store, u"T_CONSUME"_s,
            {u"F_ID"_s,          u"F_RECEIVEID"_s,   u"F_GOODSID"_s,       u"F_AMOUNT"_s,
             u"F_PRICE"_s,       u"F_OLDPRICE"_s,    u"F_GATHERINGSUM"_s,  u"F_RECEIVABLESUM"_s,
             u"F_OLDSUM"_s,      u"F_TICKETMONEY"_s, u"F_ENTERDATETIME"_s, u"F_STARTDATETIME"_s,
             u"F_ENDDATETIME"_s, u"F_USERID"_s,      u"F_ExpenseCardID"_s, u"F_ExpenseCardCode"_s,
             u"F_ISPROMOTION"_s, u"F_ISTOGO"_s,      u"F_ISPRESENT"_s,     u"F_CANREBATE"_s,
             u"F_ISTIME"_s,      u"F_ISSTORAGE"_s,   u"F_ISADDCLOCK"_s,    u"F_ISROOMCOST"_s,
             u"F_ISPRIOR"_s,     u"F_REBATE"_s,      u"F_TICKETREBATE"_s});
        const TDateTime now = Clock::now();
        for (const PacketRow& line : lines) {
            const Currency price = moneyOf(line, u"F_PRICE"_s).value_or(Currency());
            const Currency amount = moneyOf(line, u"F_AMOUNT"_s).value_or(Currency());
            const Currency gathering = moneyOf(line, u"F_GATHERINGSUM"_s).value_or(Currency());
            rows->Append();
            rows->FieldByName(u"F_ID")->SetAsString(textOf(line, u"F_ID"_s));
            rows->FieldByName(u"F_RECEIVEID")->SetAsString(receive);
            rows->FieldByName(u"F_GOODSID")->SetAsString(textOf(line, u"F_GOODSID"_s));
            rows->FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
            rows->FieldByName(u"F_PRICE")->SetAsCurrency(price);
            rows->FieldByName(u"F_OLDPRICE")->SetAsCurrency(price);
            rows->FieldByName(u"F_GATHERINGSUM")->SetAsCurrency(gathering);
            rows->FieldByName(u"F_RECEIVABLESUM")->SetAsCurrency(gathering);
            rows->FieldByName(u"F_OLDSUM")->SetAsCurrency(price * amount);
            rows->FieldByName(u"F_TICKETMONEY")
                ->SetAsCurrency(moneyOf(line, u"F_TICKETMONEY"_s).value_or(Currency()));
            for (const char16_t* at : {u"F_ENTERDATETIME", u"F_STARTDATETIME", u"F_ENDDATETIME"})
                rows->FieldByName(QString::fromUtf16(at))->SetAsDateTime(now);
            rows->FieldByName(u"F_USERID")->SetAsString(b.who.user);
            rows->FieldByName(u"F_ExpenseCardID")->SetAsString(c->number);
            rows->FieldByName(u"F_ExpenseCardCode")->SetAsString(c->uniqueCode);
            for (const char16_t* flag :
                 {u"F_ISPROMOTION", u"F_ISTOGO", u"F_ISPRESENT", u"F_ISTIME", u"F_ISSTORAGE",
                  u"F_ISADDCLOCK", u"F_ISROOMCOST", u"F_ISPRIOR"})
                rows->FieldByName(QString::fromUtf16(flag))->SetAsInteger(0);
            rows->FieldByName(u"F_CANREBATE")->SetAsInteger(1);
            rows->FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
            rows->FieldByName(u"F_TICKETREBATE")->SetAsCurrency(Currency(100));
            rows->Post();
        }
        MoneySets::add(set, u"T_CONSUME"_s, *rows);
        useTickets(store, set, b, *c, deduction.tickets, textOf(lines.first(), u"F_ID"_s), receive);
        const QList<Charge> charges{{receive, c->number, total}};
        const QString kind = total < Currency() ? kRefundKind : u"消费"_s;
        moveBalances(store, set, balanceMoves(store, charges));
        addCharges(store, charges, kind, b.who.shop);
        MoneySave::apply(store, set, false, {b.who.user, b.who.shop, kind});
        bill = receive;
    });
    // The bill's number is what the receipt prints; a booking sent again after a lost
    // answer is done already and answers the same.
    if (stored)
        oMessage = bill;
    if (stored && !already)
        BillStore::boardChanged(ctx, shop);
}

void SaveDirectOrderByExpenseCard(ServerContext& ctx, const QString& aCardID,
                                  const OleVariant& aConsumption, const OleVariant& aUserInfo,
                                  const OleVariant& aTicket, int& oErrorCount, QString& oMessage)
{
    try {
        const UserInfo who = userInfoOf(aUserInfo);
        book(ctx, {aCardID, who.handBrand, who, aConsumption, aTicket}, oErrorCount, oMessage);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
    }
}

void BillingByHandBrandId(ServerContext& ctx, const QString& aBindExpenseCardID,
                          const QString& aHandBrandId, const OleVariant& aConsumption,
                          const OleVariant& aUserInfo, const OleVariant& aTicket, int& oErrorCount,
                          QString& oMessage)
{
    try {
        const UserInfo who = userInfoOf(aUserInfo);
        if (aHandBrandId.trimmed().isEmpty()) {
            oErrorCount = 1;
            oMessage = u"手牌不能为空!"_s;
            return;
        }
        book(ctx,
             {aBindExpenseCardID, aHandBrandId.trimmed(), who, aConsumption, aTicket,
              TicketUse::FirstOnly, true},
             oErrorCount, oMessage);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
    }
}

struct Bill
{
    QString id;
    QString card;
    QString code;
    QString shop;
    QString room;
    QString handBrand;
};

// What the bills' lines still owe their cards: per bill and card the lines' value less
// what the bill's bookings took before (a changed bill may owe less and get money back).
QList<Charge> dues(Store& store, const QList<Bill>& bills, Currency& total)
{
    QList<Charge> out;
    total = Currency();
    for (const Bill& b : bills) {
        QMap<QString, Currency> owed;
        QSqlQuery q = store.exec(u"SELECT COALESCE(NULLIF(F_ExpenseCardID, ''), ?), "
                                 u"F_GATHERINGSUM, F_TICKETMONEY FROM T_CONSUME WHERE "
                                 u"F_RECEIVEID = ?"_s,
                                 {b.card, b.id});
        while (q.next()) {
            const Currency v = lineValue(store, q.value(1), q.value(2));
            owed[q.value(0).toString()] += v;
            total += v;
        }
        q.finish();
        QSqlQuery c = store.exec(
            u"SELECT F_CARDID, F_MONEY FROM KIV_CARDCHARGE WHERE F_RECEIVEID = ?"_s, {b.id});
        while (c.next())
            owed[c.value(0).toString()] -=
                store.driver().readMoney(c.value(1)).value_or(Currency());
        for (auto it = owed.cbegin(); it != owed.cend(); ++it)
            if (it.value() != Currency())
                out << Charge{b.id, it.key(), it.value()};
    }
    return out;
}

QList<Bill> openCardBills(Store& store, const QStringList& ids)
{
    QList<Bill> bills;
    for (const QString& id : ids) {
        QSqlQuery q = store.exec(u"SELECT F_ID, F_ExpenseCardID, F_ExpenseCardCode, F_SHOPID, "
                                 u"F_ROOMID, F_HANDBRANDID, F_CHECKOUTID FROM T_RECEIVE WHERE "
                                 u"F_ID = ?"_s,
                                 {id});
        if (!q.next())
            throw EDatabaseError(u"接待单[%1]不存在"_s.arg(id));
        if (!q.value(6).toString().trimmed().isEmpty())
            throw EDatabaseError(u"接待单[%1]: 该单已结账"_s.arg(id));
        if (q.value(1).toString().trimmed().isEmpty())
            throw EDatabaseError(u"接待单[%1]不是消费卡的单子"_s.arg(id));
        bills << Bill{q.value(0).toString(), q.value(1).toString().trimmed(),
                      q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()};
    }
    return bills;
}

// Checks out the open bills of one paying card inside the caller's transaction: one
// checkout row paid by card, the bills closed by it, and what their lines still owe
// taken from the paying card with its log row. Answers the checkout's id.
QString checkOutBills(Store& store, const QStringList& ids, const UserInfo& who)
{
    if (ids.isEmpty())
        throw EDatabaseError(u"没有要结账的单子"_s);
    const QList<Bill> bills = openCardBills(store, ids);
    const QString payer = payerOf(store, bills.first().card);
    for (const Bill& b : bills)
        if (payerOf(store, b.card) != payer)
            throw EDatabaseError(u"对不起,不是同一消费卡主卡的两张单不能同时结帐!"_s);
    const QString shop = who.shop.isEmpty() ? bills.first().shop : who.shop;
    Currency total;
    const QList<Charge> charges = dues(store, bills, total);

    QList<DeltaSave::ChangeSetRow> set;
    const QString checkout = IdCounter::shopKeyWithin(store, u"T_CHECKOUT"_s, shop);
    QStringList rooms;
    QStringList tags;
    for (const Bill& b : bills) {
        if (!b.room.isEmpty() && !rooms.contains(b.room))
            rooms << b.room;
        if (!b.handBrand.isEmpty() && !tags.contains(b.handBrand))
            tags << b.handBrand;
    }
    auto row = newRows(store, u"T_CHECKOUT"_s,
                       {u"F_ID"_s, u"F_DATETIME"_s, u"F_SHOPID"_s, u"F_USERID"_s, u"F_RECEIVEID"_s,
                        u"F_ROOMID"_s, u"F_HANDBRANDID"_s, u"F_ExpenseCardID"_s,
                        u"F_ExpenseCardCode"_s, u"F_CONSUME"_s, u"F_GATHERING"_s,
                        u"F_GATHERINGSUM"_s, u"F_ODDMENT"_s, u"F_REBATE"_s, u"F_ISCHECKED"_s,
                        u"F_ISDATAUPLOAD"_s, u"F_ISPACKAGE"_s, u"F_ISSTROKECARD"_s, u"F_TYPE"_s});
    row->Append();
    row->FieldByName(u"F_ID")->SetAsString(checkout);
    row->FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    row->FieldByName(u"F_SHOPID")->SetAsString(shop);
    row->FieldByName(u"F_USERID")->SetAsString(who.user);
    row->FieldByName(u"F_RECEIVEID")->SetAsString(ids.join(u',').left(500));
    row->FieldByName(u"F_ROOMID")->SetAsString(rooms.join(u',').left(50));
    row->FieldByName(u"F_HANDBRANDID")->SetAsString(tags.join(u',').left(50));
    row->FieldByName(u"F_ExpenseCardID")->SetAsString(bills.first().card);
    row->FieldByName(u"F_ExpenseCardCode")->SetAsString(bills.first().code);
    for (const char16_t* f : {u"F_CONSUME", u"F_GATHERING", u"F_GATHERINGSUM"})
        row->FieldByName(QString::fromUtf16(f))->SetAsCurrency(total);
    row->FieldByName(u"F_ODDMENT")->SetAsCurrency(Currency());
    row->FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
    for (const char16_t* f : {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISSTROKECARD"})
        row->FieldByName(QString::fromUtf16(f))->SetAsInteger(0);
    row->FieldByName(u"F_TYPE")->SetAsString(kPayType);
    row->Post();
    MoneySets::add(set, u"T_CHECKOUT"_s, *row);

    auto pay = newRows(store, u"T_CHECKOUTPAYMENT"_s,
                       {u"F_ID"_s, u"F_CHECKOUTID"_s, u"F_TYPE"_s, u"F_GATHERING"_s});
    pay->Append();
    pay->FieldByName(u"F_ID")->SetAsString(
        IdCounter::shopKeyWithin(store, u"T_CHECKOUTPAYMENT"_s, shop));
    pay->FieldByName(u"F_CHECKOUTID")->SetAsString(checkout);
    pay->FieldByName(u"F_TYPE")->SetAsString(kPayType);
    pay->FieldByName(u"F_GATHERING")->SetAsCurrency(total);
    pay->Post();
    MoneySets::add(set, u"T_CHECKOUTPAYMENT"_s, *pay);

    // The bills as read: one closed meanwhile by another station refuses the set.
    QVariantList binds;
    const QString in = BillStore::marks(ids, binds);
    auto receives = MoneySets::rowsOf(store, u"T_RECEIVE"_s, {u"F_ID"_s, u"F_CHECKOUTID"_s},
                                      u"F_ID IN ("_s + in + u')', binds);
    for (receives->First(); !receives->Eof(); receives->Next()) {
        receives->Edit();
        receives->FieldByName(u"F_CHECKOUTID")->SetAsString(checkout);
        receives->Post();
    }
    MoneySets::add(set, u"T_RECEIVE"_s, *receives);

    moveBalances(store, set, balanceMoves(store, charges));
    addCharges(store, charges, u"结账"_s, shop);
    MoneySave::apply(store, set, false, {who.user, shop, u"结账"_s});
    return checkout;
}

// One checkout of bills in one transaction, answered in the out parameters.
void checkOut(ServerContext& ctx, const std::function<QStringList(Store&)>& bills,
              const UserInfo& who, int& oErrorCount, QString& oMessage,
              const std::function<void(Store&)>& after = {})
{
    QString shop = who.shop;
    const bool stored = RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const QStringList ids = bills(ctx.store);
        if (!ids.isEmpty())
            checkOutBills(ctx.store, ids, who);
        if (after)
            after(ctx.store);
    });
    if (stored && !shop.isEmpty())
        BillStore::boardChanged(ctx, shop);
}

QStringList openBillsWhere(Store& store, const QString& where, const QVariantList& binds)
{
    QStringList ids;
    QSqlQuery q = store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE "_s + BillStore::openBill() +
                                 u" AND COALESCE(F_ExpenseCardID, '') <> '' AND "_s + where +
                                 u" ORDER BY F_DATETIME, F_ID"_s,
                             binds);
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

void ApplyCheckout(ServerContext& ctx, const QString& aReceiveIDs, const OleVariant& aUserInfo,
                   int& oErrorCount, QString& oMessage)
{
    try {
        const QStringList ids = parseInList(aReceiveIDs, u"接待单"_s);
        if (ids.isEmpty()) {
            oErrorCount = 1;
            oMessage = u"没有要结账的单子"_s;
            return;
        }
        checkOut(
            ctx, [&](Store&) { return ids; }, userInfoOf(aUserInfo), oErrorCount, oMessage);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
    }
}

void CheckOutByExpenseCard(ServerContext& ctx, const QString& aCardID, const OleVariant& aUserInfo,
                           int& oErrorCount, QString& oMessage)
{
    try {
        const QString number = aCardID.trimmed();
        checkOut(
            ctx,
            [&](Store& store) {
                if (!card(store, number))
                    throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(number));
                return openBillsWhere(store, u"F_ExpenseCardID = ?"_s, {number});
            },
            userInfoOf(aUserInfo), oErrorCount, oMessage);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
    }
}

// Checks out the hand tag's card bills and unbinds the tag from its card: the window
// calls it when it takes the tag back.
void CheckOutByHandBrandId(ServerContext& ctx, const QString& aHandBrandId,
                           const OleVariant& aUserInfo, int& oErrorCount, QString& oMessage)
{
    try {
        const QString tag = aHandBrandId.trimmed();
        checkOut(
            ctx,
            [&](Store& store) {
                QSqlQuery q =
                    store.exec(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_ID = ?"_s, {tag});
                if (!q.next() || q.value(0).toInt() == 0)
                    throw EDatabaseError(u"手牌[%1]不存在"_s.arg(tag));
                return openBillsWhere(store, u"F_HANDBRANDID = ?"_s, {tag});
            },
            userInfoOf(aUserInfo), oErrorCount, oMessage,
            [&](Store& store) {
                store.exec(u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = NULL WHERE F_ID = ? "
                           u"AND COALESCE(F_ISHIDE, 0) = 0"_s,
                           {tag});
            });
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
    }
}

// After each clock change the shop's card bills whose lines have all ended are checked
// out, each bill on its own; one that cannot be (its card cannot pay it) stays open and
// the others go on. Nothing is answered.
void AutoCheckoutByExpenseCard(ServerContext& ctx, const QString& pvShopId)
{
    const QString shop = readShop(TExpenseCardRule::AutoCheckoutByExpenseCard, pvShopId);
    QStringList ids;
    try {
        ids = openBillsWhere(
            ctx.store,
            u"F_SHOPID = ? AND EXISTS (SELECT 1 FROM T_CONSUME c WHERE c.F_RECEIVEID = "
            u"T_RECEIVE.F_ID) AND NOT EXISTS (SELECT 1 FROM T_CONSUME c WHERE c.F_RECEIVEID = "
            u"T_RECEIVE.F_ID AND c.F_ENDDATETIME IS NULL)"_s,
            {shop});
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TExpenseCardRule.AutoCheckoutByExpenseCard: "_s + exceptionMessage(e));
        return;
    }
    for (const QString& id : std::as_const(ids)) {
        int errors = 0;
        QString message;
        checkOut(
            ctx, [&](Store&) { return QStringList{id}; }, {shop, ctx.actor().name, {}, {}}, errors,
            message);
        if (errors != 0)
            TKivLogger::Log(
                SynLogLevel::sllError,
                u"TExpenseCardRule.AutoCheckoutByExpenseCard %1: %2"_s.arg(id, message));
    }
}

// The paying cards of the moves as read now, each balance moved (pending changes), for a
// save of the station's that stores them through the money routine; none: emptyAnswer.
OleVariant cardsMoved(ServerContext& ctx, const QMap<QString, Currency>& moves,
                      const OleVariant& emptyAnswer)
{
    TClientDataSet rows;
    rows.SetData(cardRows(ctx, u"1 = 0"_s, {}));
    for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
        if (it.value() == Currency())
            continue;
        const std::optional<Card> c = card(ctx.store, it.key());
        if (!c)
            throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(it.key()));
        if (c->canCost + it.value() < Currency())
            throw EDatabaseError(u"消费卡[%1]余额不足: 余额 %2, 本次 %3"_s.arg(
                c->number, c->canCost.toString(2), (Currency() - it.value()).toString(2)));
        TClientDataSet one;
        one.SetData(cardRows(ctx, u"F_CARDID = ?"_s, {c->number}));
        rows.AppendData(one.Data());
    }
    if (rows.RecordCount() == 0)
        return emptyAnswer;
    rows.MergeChangeLog();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency move = moves.value(rows.FieldByName(u"F_CARDID")->AsString());
        rows.Edit();
        rows.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(rows.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + move);
        rows.Post();
    }
    return rows.Data();
}

// What the bookings of open bills took from their paying cards.
QMap<QString, Currency> bookedOf(Store& store, const QStringList& receives)
{
    QMap<QString, Currency> taken;
    for (const QString& id : receives) {
        QSqlQuery c = store.exec(
            u"SELECT F_CARDID, F_MONEY FROM KIV_CARDCHARGE WHERE F_RECEIVEID = ?"_s, {id});
        while (c.next()) {
            const QString payer = payerOf(store, c.value(0).toString());
            taken[payer] += store.driver().readMoney(c.value(1)).value_or(Currency());
        }
    }
    return taken;
}

// Before a cash checkout of bills that carry cards: what each paying card must still give
// for them, refused when its balance is short; the answer holds the paying cards with
// their balances lowered (pending changes) for the checkout's own save, which logs them.
OleVariant CheckAllowConsumptionByCash(ServerContext& ctx, const QString& pvReceiveIds,
                                       const OleVariant& pvCardComputationData, int& oErrorCount,
                                       QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    try {
        Store& store = ctx.store;
        (void)rowsOf(pvCardComputationData);
        QList<Bill> bills;
        for (const QString& id : parseInList(pvReceiveIds, u"接待单"_s)) {
            QSqlQuery q = store.exec(u"SELECT F_ExpenseCardID, F_CHECKOUTID FROM T_RECEIVE "
                                     u"WHERE F_ID = ?"_s,
                                     {id});
            if (!q.next())
                throw EDatabaseError(u"接待单[%1]不存在"_s.arg(id));
            if (!q.value(1).toString().trimmed().isEmpty())
                throw EDatabaseError(u"接待单[%1]: 该单已结账"_s.arg(id));
            bills << Bill{id, q.value(0).toString().trimmed(), {}, {}, {}, {}};
        }
        Currency total;
        QMap<QString, Currency> moves;
        for (const Charge& c : dues(store, bills, total)) {
            if (c.card.isEmpty())
                continue;
            checkSlaveLimits(store, c.card, c.amount);
            const QString payer = payerOf(store, c.card);
            moves[payer] = moves.value(payer) - c.amount;
        }
        return cardsMoved(ctx, moves, OleVariant());
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return OleVariant();
    }
}

// Bills of the consumption-card road may be deleted while they are open. What their
// bookings took goes back to the paying cards: the answer holds those cards with their
// balances raised (pending changes) for the deletion's save. A bill that is missing or
// settled is refused.
OleVariant CheckAllowDeleteReceives(ServerContext& ctx, const QString& aReceiveIDs,
                                    int& oErrorCount, QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    QStringList refused;
    // A list that is no list fails the call: it never reaches the SQL.
    const QStringList ids = parseInList(aReceiveIDs, u"接待单"_s);
    for (const QString& id : std::as_const(ids)) {
        QSqlQuery q = ctx.store.exec(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {id});
        if (!q.next())
            refused << u"接待单[%1]不存在"_s.arg(id);
        else if (!q.value(0).toString().trimmed().isEmpty())
            refused << u"接待单[%1]已经结帐"_s.arg(id);
    }
    if (ids.isEmpty())
        refused << u"没有要删除的接待单"_s;
    if (!refused.isEmpty()) {
        oErrorCount = int(refused.size());
        oMessage = refused.join(u'\n');
        return OleVariant();
    }
    try {
        return cardsMoved(ctx, bookedOf(ctx.store, ids),
                          BillMarks::tableRows(ctx, u"T_EXPENSECARD"_s, u"1 = 0"_s, {}, u"F_ID"_s));
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return OleVariant();
    }
}

// Moves the old tag's card binding, and the card's open bills on it, to the new tag.
OleVariant ChangeHandBrand(ServerContext& ctx, const QString& pvOldHandBrandId,
                           const QString& pvNewHandBrandId, int& oErrorCount, QString& oMessage)
{
    const QString from = pvOldHandBrandId.trimmed();
    const QString to = pvNewHandBrandId.trimmed();
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        Store& store = ctx.store;
        QSqlQuery o =
            store.exec(u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s, {from});
        if (!o.next())
            throw EDatabaseError(u"手牌[%1]不存在"_s.arg(from));
        const QString cardId = o.value(0).toString().trimmed();
        o.finish();
        if (cardId.isEmpty())
            throw EDatabaseError(u"手牌[%1]未绑定消费卡"_s.arg(from));
        QSqlQuery n =
            store.exec(u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s, {to});
        if (!n.next() || from == to)
            throw EDatabaseError(u"手牌[%1]不存在"_s.arg(to));
        if (!n.value(0).toString().trimmed().isEmpty())
            throw EDatabaseError(u"手牌[%1]已经绑定消费卡"_s.arg(to));
        n.finish();
        store.exec(u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = ? WHERE F_ID = ?"_s,
                   {cardId, to});
        store.exec(u"UPDATE T_HANDBRAND SET F_BindExpenseCardID = NULL WHERE F_ID = ?"_s, {from});
        store.exec(u"UPDATE T_RECEIVE SET F_HANDBRANDID = ? WHERE "_s + BillStore::openBill() +
                       u" AND F_HANDBRANDID = ? AND F_ExpenseCardID = ?"_s,
                   {to, from, cardId});
    });
    return OleVariant();
}

// ---- package tickets at the till ----

// The coupon rows of issued packages a card may use: those of the card (or of its paying
// card), unused, of a package still in force, within their dates.
QString usableTickets(QVariantList& ioBinds, const QStringList& owners, Store& store)
{
    const QString in = BillStore::marks(owners, ioBinds);
    ioBinds << storeValue(store.driver(), OleVariant(Clock::now()), T::DateTime);
    return u"t.F_CLIENTID IN ("_s + in +
           u") AND t.F_STATE = 0 AND COALESCE(t.F_PackageTicketIssuingID, '') <> '' AND "
           u"(t.F_ENDDATE IS NULL OR t.F_ENDDATE >= ?) AND EXISTS (SELECT 1 FROM "
           u"T_PackageTicketIssuing i WHERE i.F_ID = t.F_PackageTicketIssuingID AND "
           u"COALESCE(i.F_STATE, '') <> '作废')"_s;
}

OleVariant GetPackageTicketByCardId(ServerContext& ctx, const QString& pvShopId,
                                    const QString& pvHandBeandId, const QString& pvGoodsId)
{
    (void)pvShopId;
    Store& store = ctx.store;
    QSqlQuery tag = store.exec(
        u"SELECT F_ISHIDE, F_SHOWID, F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s,
        {pvHandBeandId.trimmed()});
    QString number;
    if (tag.next())
        number = tag.value(0).toInt() == 1 ? tag.value(1).toString() : tag.value(2).toString();
    tag.finish();
    number = number.trimmed();
    QStringList owners{number.isEmpty() ? u"\x01"_s : number};
    if (!number.isEmpty() && payerOf(store, number) != number)
        owners << payerOf(store, number);
    QVariantList binds;
    QString where = usableTickets(binds, owners, store);
    where += u" AND EXISTS (SELECT 1 FROM T_TicketTypeGoods g WHERE g.F_TICKETTYPEID = t.F_TYPE "
             u"AND g.F_GOODSID = ?)"_s;
    binds << pvGoodsId.trimmed();
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
    QStringList columns;
    for (const CatalogueField* f : layout.dataFields())
        columns << u"t."_s + f->name;
    return queryPacket(store, layout.dataFields(),
                       u"SELECT "_s + columns.join(u", "_s) + u" FROM T_TICKET t WHERE "_s + where +
                           u" ORDER BY t.F_ENDDATE, t.F_ID"_s,
                       binds);
}

bool CheckIsPackageTicket(ServerContext& ctx, const QString& pvConsumeId)
{
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_TICKET WHERE F_ConsumeID = ? AND "
                                 u"COALESCE(F_PackageTicketIssuingID, '') <> ''"_s,
                                 {pvConsumeId.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

// The bill's consumption as the card's package tickets leave it. This server does not
// reprice by package tickets at the till yet: the lines come back as sent and no ticket
// is used (an empty ticket change set), so the checkout charges them in full.
OleVariant CalculationPackageTicketByCash(ServerContext&, const QString&, const QString&,
                                          const OleVariant& pvComputation, const QString&,
                                          OleVariant& oTicketDetla)
{
    oTicketDetla = OleVariant();
    return pvComputation;
}

OleVariant GetCheckoutByID(ServerContext& ctx, const QString& aID)
{
    return BillMarks::tableRows(ctx, u"T_CHECKOUT"_s, u"F_ID = ?"_s, {aID.trimmed()}, u"F_ID"_s);
}

OleVariant GetConsumeByCheckOutID(ServerContext& ctx, const QString& aID)
{
    return BillStore::lines(ctx,
                            u"F_RECEIVEID IN (SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ?)"_s,
                            {aID.trimmed()});
}

} // namespace
} // namespace expense_card_bill_rule

void registerExpenseCardBillRule(RpcDispatcher& d)
{
    using namespace expense_card_bill_rule;
    namespace M = TExpenseCardRule;
    ServerClass(d)
        .method(M::SaveDirectOrderByExpenseCard, &SaveDirectOrderByExpenseCard)
        .method(M::BillingByHandBrandId, &BillingByHandBrandId)
        .method(M::CheckOutByHandBrandId, &CheckOutByHandBrandId)
        .method(M::CheckOutByExpenseCard, &CheckOutByExpenseCard)
        .notSupported(M::CheckOutByUniqueCode)
        .method(M::ApplyCheckout, &ApplyCheckout)
        .method(M::GetCheckoutByID, &GetCheckoutByID)
        .method(M::GetConsumeByCheckOutID, &GetConsumeByCheckOutID)
        .method(M::AutoCheckoutByExpenseCard, &AutoCheckoutByExpenseCard)
        .method(M::CheckAllowConsumptionByCash, &CheckAllowConsumptionByCash)
        .notSupported(M::CheckAllowConsumption)
        .method(M::CheckAllowDeleteReceives, &CheckAllowDeleteReceives)
        .notSupported(M::CheckAllowDeleteReceivesByCheckout)
        .method(M::ChangeHandBrand, &ChangeHandBrand)
        .notSupported(M::CalculationComputation)
        .method(M::CalculationPackageTicketByCash, &CalculationPackageTicketByCash)
        .method(M::GetPackageTicketByCardId, &GetPackageTicketByCardId)
        .notSupported(M::GetPackageTicketByCardIds)
        .method(M::CheckIsPackageTicket, &CheckIsPackageTicket)
        .notSupported(M::GetDeleteTicketDetla)
        .notSupported(M::GetRoomAreaByReceiveId)
        .notSupported(M::UpdateRoomState)
        .notSupported(M::UpdateHandBrandState)
        .notSupported(M::AutoDeleteEmptyRecieve)
        .notSupported(M::GenExpenseConsumeAwoke);
}
