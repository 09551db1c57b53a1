#include "CheckoutChecks.h"
#include "DayLockRule.h"
#include "MoneySets.h"

#include "store/DeltaChanges.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

// A checkout time may run ahead of the server's clock by this much (a station's clock
// counts as wrong beyond it).
constexpr int kClockSkewSeconds = 300;

const QString kStoredValue = u"储值卡"_s;
const QString kStoredValueGift = u"储值卡赠送"_s;
const QString kOnAccount = u"挂账"_s;

bool isTable(const QString& a, const char16_t* b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

QString cellText(const DataPacket& d, int record, int field)
{
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).toString();
}

Currency cellMoney(const DataPacket& d, int record, int field)
{
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).exactCurrency().value_or(Currency());
}

Currency storedMoney(Store& store, const QVariant& v)
{
    return storeRead(store.driver(), v, CatalogueFieldType::Decimal).toCurrency();
}

QString systemParameter(Store& store, const QString& aID)
{
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {aID});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

struct StoredCheckout
{
    Currency consume, rebateMoney, earnest, ticket, oddment, gatheringSum, points, introducerPoints,
        gathering;
    QDateTime at;
    QString shop, client, introducer, type;
};

StoredCheckout storedCheckout(Store& store, const QString& aID)
{
    QSqlQuery q = store.exec(
        u"SELECT F_CONSUME, F_REBATEMONEY, F_EARNEST, F_TICKET, F_ODDMENT, F_GATHERINGSUM, "
        u"F_INTEGRAL, F_INTRODUCERINTEGRAL, F_DATETIME, F_SHOPID, F_CLIENTID, F_INTRODUCERID, "
        u"F_GATHERING, F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s,
        {aID});
    if (!q.next())
        throw EDatabaseError(u"结帐单[%1]不存在 (表 T_CHECKOUT)"_s.arg(aID));
    StoredCheckout c;
    c.consume = storedMoney(store, q.value(0));
    c.rebateMoney = storedMoney(store, q.value(1));
    c.earnest = storedMoney(store, q.value(2));
    c.ticket = storedMoney(store, q.value(3));
    c.oddment = storedMoney(store, q.value(4));
    c.gatheringSum = storedMoney(store, q.value(5));
    c.points = storedMoney(store, q.value(6));
    c.introducerPoints = storedMoney(store, q.value(7));
    c.at = storedDateTime(q.value(8));
    c.shop = q.value(9).toString();
    c.client = q.value(10).toString();
    c.introducer = q.value(11).toString();
    c.gathering = storedMoney(store, q.value(12));
    c.type = q.value(13).toString();
    return c;
}

const QString kClosedBills =
    u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ? OR F_PRIORCHECKOUTID = ?"_s;

QString money(Currency c)
{
    return c.toString(2);
}

// The checkout's consumption and discount against the sums of the lines it settles.
void requireLineSums(const StoredCheckout& c, const QString& aID, const Currency& receivable,
                     const Currency& gathering)
{
    if (c.consume != receivable)
        throw EDatabaseError(u"结帐单[%1]的消费金额 %2 与账单明细合计 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.consume), money(receivable)));
    if (c.rebateMoney != receivable - gathering)
        throw EDatabaseError(u"结帐单[%1]的折扣金额 %2 与账单明细折扣合计 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.rebateMoney), money(receivable - gathering)));
}

// The totals of the checkout row are those of its own lines: consumption, rebates, tickets,
// and the amount due after them and the odd amount.
void requireTotals(Store& store, const StoredCheckout& c, const QString& aID)
{
    QSqlQuery lines = store.exec(u"SELECT COALESCE(SUM(F_RECEIVABLESUM), 0), "
                                 u"COALESCE(SUM(F_GATHERINGSUM), 0) FROM T_CONSUME WHERE "
                                 u"F_RECEIVEID IN ("_s +
                                     kClosedBills + u')',
                                 {aID, aID});
    lines.next();
    const Currency receivable = storedMoney(store, lines.value(0));
    const Currency gathering = storedMoney(store, lines.value(1));
    requireLineSums(c, aID, receivable, gathering);
    if (c.ticket < Currency() || c.ticket > c.consume - c.rebateMoney)
        throw EDatabaseError(u"结帐单[%1]的抵用券金额 %2 超出折后金额 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.ticket)));
    if (c.earnest < Currency())
        throw EDatabaseError(u"结帐单[%1]的预付金额不能为负数 (表 T_CHECKOUT)"_s.arg(aID));
    const Currency due = c.consume - c.rebateMoney - c.earnest - c.ticket - c.oddment;
    if (c.gatheringSum != due)
        throw EDatabaseError(u"结帐单[%1]的应收金额 %2 与计算结果 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.gatheringSum), money(due)));
}

// The odd amount taken off: the rounding of OddmentType leaves less than one unit either
// way; a typed one is at most OddmentMax.
void requireOddment(Store& store, const StoredCheckout& c, const QString& aID)
{
    if (c.oddment == Currency())
        return;
    const int mode = systemParameter(store, u"OddmentType"_s).toInt();
    const Currency max =
        Currency::parse(systemParameter(store, u"OddmentMax"_s)).value_or(Currency());
    const bool byRounding = mode >= 1 && mode <= 4 && c.oddment > Currency(-1) &&
                            c.oddment < Currency(1);
    const bool typed = c.oddment > Currency() && c.oddment <= max;
    if (!byRounding && !typed)
        throw EDatabaseError(u"结帐单[%1]的零头 %2 超出系统设置 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.oddment)));
}

void requireTime(Store& store, const StoredCheckout& c, const QString& aID)
{
    if (!c.at.isValid())
        throw EDatabaseError(u"结帐单[%1]没有结帐时间 (表 T_CHECKOUT)"_s.arg(aID));
    if (c.at > Clock::currentDateTime().addSecs(kClockSkewSeconds))
        throw EDatabaseError(u"结帐单[%1]的结帐时间 %2 晚于服务器时间, 请检查电脑时间 (表 T_CHECKOUT)"_s
                                 .arg(aID, c.at.toString(u"yyyy-MM-dd HH:mm:ss"_s)));
    if (DayLocks::isLocked(store, c.shop, c.at))
        throw EDatabaseError(u"结帐时间 %1 所在的营业日已经日结, 不能结帐 (表 T_CHECKOUT)"_s.arg(
            c.at.toString(u"yyyy-MM-dd HH:mm:ss"_s)));
}

// Change given back is worked out from the payments, never stored as a payment below zero; a
// refund is an operation of its own.
void requirePaymentNotNegative(Currency aAmount, const QString& aID)
{
    if (aAmount < Currency())
        throw EDatabaseError(u"结帐单[%1]的付款金额 %2 不能为负数 (表 T_CHECKOUTPAYMENT)"_s.arg(
            aID, money(aAmount)));
}

// The checkout closes at least one bill, and only bills of its own shop.
void requireOwnBills(Store& store, const StoredCheckout& c, const QString& aID)
{
    QSqlQuery q = store.exec(u"SELECT F_ID, F_SHOPID FROM T_RECEIVE WHERE F_CHECKOUTID = ? OR "
                             u"F_PRIORCHECKOUTID = ?"_s,
                             {aID, aID});
    bool any = false;
    while (q.next()) {
        any = true;
        const QString shop = q.value(1).toString().trimmed();
        if (shop != c.shop.trimmed())
            throw EDatabaseError(u"接待单[%1]属于%2店, 不能由%3店结账 (表 T_RECEIVE)"_s.arg(
                q.value(0).toString(), shop, c.shop.trimmed()));
    }
    if (!any)
        throw EDatabaseError(u"结帐单[%1]没有接待单 (表 T_RECEIVE)"_s.arg(aID));
}

// A member of another shop pays here only as the station lets him: a card type usable in
// every shop, the shop groups' rules, and both shops taking his kind of card (the stored-value
// card when his money pays, else the discount card).
void requireMemberShop(Store& store, const QString& aMember, const QString& aShop, bool aByCard)
{
    QSqlQuery m =
        store.exec(u"SELECT F_SHOPID, F_CARDTYPEID FROM T_CLIENT WHERE F_ID = ?"_s, {aMember});
    if (!m.next())
        return;
    const QString s = m.value(0).toString().trimmed();
    const QString cardType = m.value(1).toString().trimmed();
    m.finish();
    if (s.isEmpty() || aShop.isEmpty() || s == aShop)
        return;
    QSqlQuery type =
        store.exec(u"SELECT F_ISGENERAL, F_NAME FROM T_CARDTYPE WHERE F_ID = ?"_s, {cardType});
    if (type.next() && !type.value(0).isNull() && type.value(0).toInt() != 1)
        throw EDatabaseError(s + u"店的["_s + cardType + u'-' + type.value(1).toString().trimmed() +
                             u"]卡不能在本店使用！"_s);
    type.finish();
    const auto groupOf = [&store](const QString& aOf, int& oType) {
        QSqlQuery g = store.exec(
            u"SELECT d.F_SHOPGROUPAUTOID, g.F_UNIVERSALLYTYPE FROM T_SHOPGROUPDETAIL d LEFT JOIN "
            u"T_SHOPGROUP g ON g.F_AUTOID = d.F_SHOPGROUPAUTOID WHERE d.F_SHOPID = ? ORDER BY "
            u"d.F_SHOPGROUPAUTOID"_s,
            {aOf});
        oType = 0;
        if (!g.next())
            return QString();
        oType = g.value(1).toInt();
        return g.value(0).toString();
    };
    int hereType = 0;
    int thereType = 0;
    const QString here = groupOf(aShop, hereType);
    const QString there = groupOf(s, thereType);
    // A closed group (1) takes only its own shops' cards; a shop of none refuses them.
    const bool admitted = !here.isEmpty() ? hereType != 1 || there == here
                                          : there.isEmpty() || thereType != 1;
    if (!admitted)
        throw EDatabaseError(s + u"店的卡不能在本店使用！"_s);
    const QString flag = aByCard ? u"F_CANVIP"_s : u"F_CANREBATE"_s;
    QSqlQuery shops = store.exec(
        u"SELECT COUNT(*) FROM T_SHOP WHERE F_ID IN (?, ?) AND %1 <> 0"_s.arg(flag), {aShop, s});
    if (!shops.next() || shops.value(0).toInt() != 2)
        throw EDatabaseError(s + u"店的"_s + (aByCard ? u"储值卡"_s : u"折扣卡"_s) +
                             u"不能在本店使用！"_s);
}

void requireGathering(const StoredCheckout& c, Currency aTaken, const QString& aID)
{
    if (c.gathering != aTaken)
        throw EDatabaseError(u"结帐单[%1]的实收金额 %2 与付款记录 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.gathering), money(aTaken)));
}

// On account is owed by a member: the checkout that names it has its credit row, each credit
// row names its member, and on account is never a payment row of its own.
void requireCreditRows(Store& store, const StoredCheckout& c, const QString& aID)
{
    QSqlQuery paid = store.exec(
        u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ? AND F_TYPE = ?"_s,
        {aID, kOnAccount});
    if (paid.next() && paid.value(0).toInt() > 0)
        throw EDatabaseError(
            u"结帐单[%1]的挂账不能记为付款, 挂账须记入会员的挂账记录 (表 T_CHECKOUTPAYMENT)"_s.arg(
                aID));
    paid.finish();
    QSqlQuery credit = store.exec(
        u"SELECT F_CLIENTID, F_CREDITMONEY FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {aID});
    bool owed = false;
    while (credit.next()) {
        if (credit.value(0).toString().trimmed().isEmpty())
            throw EDatabaseError(u"结帐单[%1]的挂账没有挂账会员 (表 T_CREDIT)"_s.arg(aID));
        owed = owed || storedMoney(store, credit.value(1)) > Currency();
    }
    if (c.type.contains(kOnAccount) && !owed)
        throw EDatabaseError(u"结帐单[%1]是挂账结帐, 却没有挂账记录 (表 T_CREDIT)"_s.arg(aID));
}

// What pays the amount due: the payment rows and the credit of this checkout.
void requirePayments(Store& store, const StoredCheckout& c, const QString& aID, Currency& oPaid,
                     Currency& oStoredValue, Currency& oGift, std::map<QString, Currency>& oCredit)
{
    Currency paid;
    QSqlQuery q = store.exec(
        u"SELECT F_TYPE, F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {aID});
    while (q.next()) {
        const Currency amount = storedMoney(store, q.value(1));
        requirePaymentNotNegative(amount, aID);
        paid += amount;
        const QString kind = q.value(0).toString().trimmed();
        if (kind == kStoredValue)
            oStoredValue += amount;
        else if (kind == kStoredValueGift)
            oGift += amount;
    }
    QSqlQuery credit = store.exec(
        u"SELECT F_CLIENTID, F_CREDITMONEY, F_CLEARCREDITDATE FROM T_CREDIT WHERE "
        u"F_CHECKOUTID = ?"_s,
        {aID});
    Currency owed;
    while (credit.next()) {
        const Currency amount = storedMoney(store, credit.value(1));
        if (amount < Currency())
            throw EDatabaseError(u"结帐单[%1]的挂账金额不能为负数 (表 T_CREDIT)"_s.arg(aID));
        if (storedDateTime(credit.value(2)).isValid())
            throw EDatabaseError(u"结帐单[%1]的挂账不能在结帐时还款 (表 T_CREDIT)"_s.arg(aID));
        owed += amount;
        oCredit[credit.value(0).toString()] += amount;
    }
    if (paid + owed != c.gatheringSum)
        throw EDatabaseError(
            u"结帐单[%1]的付款合计 %2 与应收金额 %3 不符 (表 T_CHECKOUTPAYMENT)"_s.arg(
                aID, money(paid + owed), money(c.gatheringSum)));
    oPaid = paid;
}

// Money leaves the members' cards only as a payment of this checkout of its kind: the
// spendable money as "储值卡", the gift money as "储值卡赠送". (A newer checkout takes the
// money before its commit, so its set lowers nothing.)
void requireBalancesPaid(const MoneySave::Applied& applied, Currency aStoredValue, Currency aGift,
                         const QString& aID)
{
    Currency spent;
    Currency giftSpent;
    for (const MoneySave::BalanceChange& b : applied.changes) {
        if (b.table != u"T_CLIENT"_s || b.newValue >= b.oldValue)
            continue;
        if (b.column == u"F_CANCOSTMONEY"_s)
            spent += b.oldValue - b.newValue;
        else if (b.column == u"F_PRESENTMONEY"_s)
            giftSpent += b.oldValue - b.newValue;
    }
    if (spent > aStoredValue)
        throw EDatabaseError(
            u"结帐单[%1]从会员卡扣款 %2, 但储值卡付款只有 %3 (表 T_CLIENT)"_s.arg(
                aID, money(spent), money(aStoredValue)));
    if (giftSpent > aGift)
        throw EDatabaseError(
            u"结帐单[%1]从会员赠送金额扣款 %2, 但储值卡赠送付款只有 %3 (表 T_CLIENT)"_s.arg(
                aID, money(giftSpent), money(aGift)));
}

// A time card loses counts only for lines of this checkout's bills paid from it, and gains
// none. What each card gave is kept (KIV_TIMECARDUSE), so that taking the checkout back gives
// exactly that back.
void requireTimeCardLines(Store& store, const MoneySave::Applied& applied, const QString& aID)
{
    struct Taken
    {
        Currency count;
        QString row; // the card's F_ID, and its price, for giving the counts back
        Currency price;
    };
    std::map<std::pair<QString, QString>, Taken> taken;
    for (const MoneySave::AppliedDelta& d : applied.deltas) {
        if (!isTable(d.table, u"T_MEMBERBYTIME") || !d.delta)
            continue;
        const DataPacket& p = *d.delta;
        const int id = p.fieldIndex(u"F_ID");
        const int member = p.fieldIndex(u"F_MEMBERID");
        const int goods = p.fieldIndex(u"F_GOODSID");
        const int amount = p.fieldIndex(u"F_AMOUNT");
        const int price = p.fieldIndex(u"F_PRICE");
        if (amount < 0)
            continue;
        DeltaSave::forEachChange(p, [&](RecordStatus st, int r, int original) {
            const int at = original >= 0 ? original : r;
            Taken& t = taken[std::pair{cellText(p, at, member), cellText(p, at, goods)}];
            if (t.row.isEmpty()) {
                t.row = cellText(p, at, id);
                t.price = cellMoney(p, at, price);
            }
            if (st == RecordStatus::Deleted) {
                t.count += cellMoney(p, r, amount);
            } else if (st == RecordStatus::Inserted) {
                t.count -= cellMoney(p, r, amount);
            } else if (st == RecordStatus::Modified && original >= 0 &&
                       p.cellState(r, amount) != CellState::Unassigned) {
                t.count += cellMoney(p, original, amount) - cellMoney(p, r, amount);
            }
        });
    }
    for (const auto& [card, t] : taken) {
        if (t.count == Currency())
            continue;
        if (t.count < Currency())
            throw EDatabaseError(u"结帐不能增加会员[%1]的按次项目[%2]的次数 (表 T_MEMBERBYTIME)"_s.arg(
                card.first, card.second));
        QSqlQuery q = store.exec(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_CONSUME WHERE "
                                 u"F_ISTIME = 1 AND F_TIMEMEMBERID = ? AND F_GOODSID = ? AND "
                                 u"F_RECEIVEID IN ("_s +
                                     kClosedBills + u')',
                                 {card.first, card.second, aID, aID});
        const Currency used = q.next() ? storedMoney(store, q.value(0)) : Currency();
        q.finish();
        if (t.count > used)
            throw EDatabaseError(
                u"会员[%1]的按次项目[%2]扣除 %3 次, 但本次结帐只消费了 %4 次 (表 T_MEMBERBYTIME)"_s
                    .arg(card.first, card.second, money(t.count), money(used)));
        store.exec(u"INSERT INTO KIV_TIMECARDUSE (F_CHECKOUTID, F_MEMBERID, F_GOODSID, "
                   u"F_MEMBERBYTIMEID, F_PRICE, F_AMOUNT) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {aID, card.first, card.second, t.row, store.driver().moneyValue(t.price),
                    store.driver().moneyValue(t.count)});
    }
}

// The member's points rise by what the checkout gives, the introducer's by his share, the
// money owed by the credit: what the set changes itself must be exactly that, the rest the
// server adds through the money routine (so that taking the checkout back finds it there).
void storeServerPart(Store& store, const MoneySave::Applied& applied, const StoredCheckout& c,
                     const std::map<QString, Currency>& aCredit, const QString& aID)
{
    std::map<QString, Currency> points;
    if (c.points != Currency() || c.introducerPoints != Currency()) {
        if (c.client.isEmpty() && c.points != Currency())
            throw EDatabaseError(u"结帐单[%1]没有会员, 不能有积分 (表 T_CHECKOUT)"_s.arg(aID));
        if (c.points != Currency())
            points[c.client] += c.points;
        if (c.introducerPoints != Currency()) {
            if (c.introducer.isEmpty())
                throw EDatabaseError(
                    u"结帐单[%1]没有介绍人, 不能有介绍人积分 (表 T_CHECKOUT)"_s.arg(aID));
            points[c.introducer] += c.introducerPoints;
        }
    }
    struct Due
    {
        QString column;
        std::map<QString, Currency> byMember;
        const char16_t* what;
    };
    std::vector<Due> dues = {{u"F_INTEGRAL"_s, points, u"积分"},
                             {u"F_CREDITMONEY"_s, aCredit, u"挂账金额"}};
    std::map<QString, std::map<QString, Currency>> toAdd; // member -> column -> amount
    for (Due& due : dues) {
        for (const MoneySave::BalanceChange& b : applied.changes) {
            if (b.table != u"T_CLIENT"_s || b.column != due.column)
                continue;
            const Currency expected = due.byMember.count(b.key) ? due.byMember[b.key] : Currency();
            if (b.newValue - b.oldValue != expected)
                throw EDatabaseError(u"会员[%1]的%2变化 %3 与结帐单[%4]不符 (表 T_CLIENT)"_s.arg(
                    b.key, QString::fromUtf16(due.what), money(b.newValue - b.oldValue), aID));
            due.byMember.erase(b.key);
        }
        for (const auto& [member, amount] : due.byMember)
            if (amount != Currency())
                toAdd[member][due.column] += amount;
    }
    if (toAdd.empty())
        return;
    QStringList ids;
    QStringList marks;
    QVariantList binds;
    for (const auto& entry : toAdd) {
        ids << entry.first;
        marks << u"?"_s;
        binds << entry.first;
    }
    auto members = MoneySets::rowsOf(store, u"T_CLIENT"_s,
                                     {u"F_ID"_s, u"F_INTEGRAL"_s, u"F_CREDITMONEY"_s},
                                     u"F_ID IN ("_s + marks.join(u", "_s) + u')', binds);
    for (const auto& [member, columns] : toAdd) {
        if (!members->Locate(u"F_ID"_s, OleVariant(member)))
            throw EDatabaseError(u"会员[%1]不存在 (表 T_CLIENT)"_s.arg(member));
        members->Edit();
        for (const auto& [column, amount] : columns) {
            TField* f = members->FieldByName(column);
            f->SetAsCurrency(f->AsCurrency() + amount);
        }
        members->Post();
    }
    QList<DeltaSave::ChangeSetRow> set;
    MoneySets::add(set, u"T_CLIENT"_s, *members);
    MoneySave::apply(store, set);
}

// ---- the newer checkout: the bills of one pay id and the payment list kept under it ------

// The one pay id of the bills the checkout closes; empty when they carry none. Bills of two
// pay ids, or of a pay id and none, are refused.
QString payIdOf(Store& store, const QString& aID)
{
    QSqlQuery q = store.exec(u"SELECT DISTINCT COALESCE(F_PAYID, '') FROM T_RECEIVE WHERE "
                             u"F_CHECKOUTID = ? OR F_PRIORCHECKOUTID = ?"_s,
                             {aID, aID});
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString().trimmed();
    if (ids.size() > 1)
        throw EDatabaseError(
            u"结帐单[%1]的接待单属于不同的支付编号, 不能一起结账 (表 T_RECEIVE)"_s.arg(aID));
    return ids.isEmpty() ? QString() : ids.first();
}

// Every open bill of the pay id is settled by this checkout: a bill of the payment left open
// would keep lines its payments paid for.
void requireWholePayment(Store& store, const QString& aPayID, const QString& aID)
{
    QSqlQuery q = store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE F_PAYID = ? AND (F_CHECKOUTID IS "
                             u"NULL OR F_CHECKOUTID = '') AND COALESCE(F_PRIORCHECKOUTID, '') <> ?"_s,
                             {aPayID, aID});
    if (q.next())
        throw EDatabaseError(u"支付编号[%1]还有接待单[%2]不在本次结账中, 请关闭界面后重试 (表 T_RECEIVE)"_s
                                 .arg(aPayID, q.value(0).toString()));
}

struct PayListRow
{
    int kind = 0;
    QString name, client, ticketType, key;
    Currency money;
};

// The checkout's member and every member whose card pays, each against the checkout's shop.
void requireMemberShops(Store& store, const MoneySave::Applied& applied, const StoredCheckout& c,
                        const QList<PayListRow>& aList, bool aClientPaysByCard)
{
    std::map<QString, bool> byCard; // member -> his card pays
    if (!c.client.trimmed().isEmpty())
        byCard[c.client.trimmed()] = aClientPaysByCard;
    for (const MoneySave::BalanceChange& b : applied.changes)
        if (b.table == u"T_CLIENT"_s && b.newValue < b.oldValue &&
            (b.column == u"F_CANCOSTMONEY"_s || b.column == u"F_PRESENTMONEY"_s))
            byCard[b.key] = true;
    for (const PayListRow& r : aList)
        if (r.kind == 1 && !r.client.isEmpty())
            byCard[r.client] = true;
    for (const auto& [member, card] : byCard)
        requireMemberShop(store, member, c.shop.trimmed(), card);
}

QList<PayListRow> payList(Store& store, const QString& aPayID)
{
    QSqlQuery q = store.exec(u"SELECT F_TYPE, F_NAME, F_MONEY, F_CLIENTID, F_TICKETTYPE, F_KEYID "
                             u"FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s,
                             {aPayID});
    QList<PayListRow> rows;
    while (q.next()) {
        PayListRow r;
        r.kind = q.value(0).toInt();
        r.name = q.value(1).toString().trimmed();
        r.money = storedMoney(store, q.value(2));
        r.client = q.value(3).toString().trimmed();
        r.ticketType = q.value(4).toString().trimmed();
        r.key = q.value(5).toString().trimmed();
        rows << r;
    }
    return rows;
}

// The totals of the checkout row against the lines it settles (time-card lines are paid by
// their counts and count for nothing) and against the payment list of its pay id.
void requireListTotals(Store& store, const StoredCheckout& c, const QList<PayListRow>& aList,
                       const QString& aID)
{
    QSqlQuery lines = store.exec(u"SELECT COALESCE(SUM(F_RECEIVABLESUM), 0), "
                                 u"COALESCE(SUM(F_GATHERINGSUM), 0), COALESCE(SUM(F_TICKETMONEY), "
                                 u"0) FROM T_CONSUME WHERE COALESCE(F_ISTIME, 0) <> 1 AND "
                                 u"F_RECEIVEID IN ("_s +
                                     kClosedBills + u')',
                                 {aID, aID});
    lines.next();
    const Currency receivable = storedMoney(store, lines.value(0));
    const Currency gathering = storedMoney(store, lines.value(1));
    const Currency lineTickets = storedMoney(store, lines.value(2));
    requireLineSums(c, aID, receivable, gathering);
    if (c.earnest != Currency())
        throw EDatabaseError(u"结帐单[%1]的预付金额不正确 (表 T_CHECKOUT)"_s.arg(aID));
    if (c.gatheringSum != gathering - lineTickets)
        throw EDatabaseError(u"结帐单[%1]的应收金额 %2 与计算结果 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.gatheringSum), money(gathering - lineTickets)));
    Currency paid;
    Currency oddment;
    Currency tickets;
    for (const PayListRow& r : aList) {
        paid += r.money;
        if (r.kind == 5)
            oddment += r.money;
        else if (r.kind == 4 && r.ticketType.toInt() == 0)
            tickets += r.money;
    }
    if (paid - lineTickets != c.gatheringSum)
        throw EDatabaseError(
            u"结帐单[%1]的支付记录合计 %2 (用券 %3) 与应收金额 %4 不符 (表 T_PROPAYMENTLIST)"_s.arg(
                aID, money(paid), money(lineTickets), money(c.gatheringSum)));
    if (c.oddment != oddment)
        throw EDatabaseError(u"结帐单[%1]的零头 %2 与支付记录的抹零 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.oddment), money(oddment)));
    if (c.ticket != tickets)
        throw EDatabaseError(u"结帐单[%1]的抵用券金额 %2 与支付记录的用券 %3 不符 (表 T_CHECKOUT)"_s.arg(
            aID, money(c.ticket), money(tickets)));
}

// The payment rows are those of the list: a payment type by its name, the stored-value card
// as "储值卡", the pay service by its channel and "支付"; every card's fall is what the list
// took from it; no credit.
void requireListPayments(Store& store, const MoneySave::Applied& applied,
                         const QList<PayListRow>& aList, const QString& aID)
{
    std::map<QString, Currency> expected;
    std::map<QString, Currency> cards;
    Currency storedValue;
    for (const PayListRow& r : aList) {
        if (r.kind == 0)
            expected[r.name] += r.money;
        else if (r.kind == 1) {
            expected[kStoredValue] += r.money;
            cards[r.client] += r.money;
            storedValue += r.money;
        } else if (r.kind == 7)
            expected[r.name + u"支付"_s] += r.money;
    }
    std::map<QString, Currency> stored;
    QSqlQuery q = store.exec(
        u"SELECT F_TYPE, F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {aID});
    while (q.next()) {
        const Currency amount = storedMoney(store, q.value(1));
        requirePaymentNotNegative(amount, aID);
        stored[q.value(0).toString().trimmed()] += amount;
    }
    const auto nonZero = [](std::map<QString, Currency> m) {
        std::erase_if(m, [](const auto& e) { return e.second == Currency(); });
        return m;
    };
    if (nonZero(expected) != nonZero(stored)) {
        QStringList want;
        for (const auto& [type, amount] : nonZero(expected))
            want << type + u':' + money(amount);
        throw EDatabaseError(u"结帐单[%1]的付款方式与支付记录不符, 应为 %2 (表 T_CHECKOUTPAYMENT)"_s
                                 .arg(aID, want.join(u',')));
    }
    QSqlQuery credit =
        store.exec(u"SELECT COUNT(*) FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {aID});
    if (credit.next() && credit.value(0).toInt() > 0)
        throw EDatabaseError(u"结帐单[%1]不能有挂账 (表 T_CREDIT)"_s.arg(aID));
    std::map<QString, Currency> fell;
    for (const MoneySave::BalanceChange& b : applied.changes)
        if (b.table == u"T_CLIENT"_s && b.column == u"F_CANCOSTMONEY"_s)
            fell[b.key] += b.oldValue - b.newValue;
    if (nonZero(fell) != nonZero(cards)) {
        for (const auto& [member, amount] : nonZero(cards))
            if (fell[member] != amount)
                throw EDatabaseError(u"会员[%1]的储值卡扣款 %2 与支付记录 %3 不符 (表 T_CLIENT)"_s.arg(
                    member, money(fell[member]), money(amount)));
        throw EDatabaseError(u"结帐单[%1]从没有储值卡支付记录的会员扣款 (表 T_CLIENT)"_s.arg(aID));
    }
    requireBalancesPaid(applied, storedValue, Currency(), aID);
}

// Every coupon of the list is this checkout's (the coupon rules of the set are CouponGuard's)
// and not run out.
void requireListTickets(Store& store, const StoredCheckout& c, const QList<PayListRow>& aList,
                        const QString& aID)
{
    for (const PayListRow& r : aList) {
        if (r.kind != 4 || r.key.isEmpty())
            continue;
        // The row names its coupon by the code typed: the coupon's id, or else its printed
        // code (the first coupon of it, as the station's checkout marks it).
        QSqlQuery q = store.exec(
            u"SELECT F_CHECKOUTID, F_ENDDATE FROM T_TICKET WHERE F_ID = COALESCE((SELECT F_ID "
            u"FROM T_TICKET WHERE F_ID = ?), (SELECT MIN(F_ID) FROM T_TICKET WHERE F_SNID = ? "
            u"AND F_SNID <> ''))"_s,
            {r.key, r.key});
        // Every coupon row names a coupon the store holds (one made out at the checkout is
        // written by it): coupon money naming none would pay with nothing behind it.
        if (!q.next())
            throw EDatabaseError(u"券[%1]不存在, 不能用于结账 (表 T_TICKET)"_s.arg(r.key));
        if (q.value(0).toString().trimmed() != aID)
            throw EDatabaseError(u"券[%1]没有记入结帐单[%2] (表 T_TICKET)"_s.arg(r.key, aID));
        const QDateTime end = storedDateTime(q.value(1));
        if (end.isValid() && end.date() < c.at.date())
            throw EDatabaseError(u"券[%1]已过期, 不能用于结账 (表 T_TICKET)"_s.arg(r.key));
    }
}

// The words of a coupon in a refusal: its printed number, else its key.
QString couponName(Store& store, const QString& aKey)
{
    QSqlQuery q = store.exec(u"SELECT F_SNID FROM T_TICKET WHERE F_ID = ?"_s, {aKey});
    const QString number = q.next() ? q.value(0).toString().trimmed() : QString();
    return u"【消费券:"_s + (number.isEmpty() ? aKey : number) + u'】';
}

// The coupons a checkout uses, as the desk checks them when they are entered, again at the
// commit: a second station may have changed them since. Used ones are refused before (held
// then); here one run out at the moment of the commit, one of another shop whose type keeps
// it to the shop that issued it (only coupons issued before: one made out here is this
// shop's), and a second discount of one kind on a bill of the classic cashier.
void requireUsableCoupons(Store& store, const QString& aCheckoutID,
                          const QList<std::pair<QString, bool>>& aUsed)
{
    if (aUsed.isEmpty())
        return;
    QSqlQuery shopQuery =
        store.exec(u"SELECT F_SHOPID FROM T_CHECKOUT WHERE F_ID = ?"_s, {aCheckoutID});
    const QString shop = shopQuery.next() ? shopQuery.value(0).toString().trimmed() : QString();
    shopQuery.finish();
    const QDateTime now = Clock::currentDateTime();
    int billDiscounts = 0;
    int itemDiscounts = 0;
    for (const auto& [key, issuedBefore] : aUsed) {
        QSqlQuery q = store.exec(
            u"SELECT t.F_ENDDATE, t.F_SENDSHOPID, y.F_ISCHECKSHOPID, y.F_FACTORTYPE FROM "
            u"T_TICKET t LEFT JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE WHERE t.F_ID = ?"_s,
            {key});
        if (!q.next())
            continue;
        const QDateTime end = storedDateTime(q.value(0));
        const QString sentBy = q.value(1).toString().trimmed();
        const bool ownShopOnly = q.value(2).toInt() == 1;
        const int kind = q.value(3).isNull() ? -1 : q.value(3).toInt();
        q.finish();
        if (end.isValid() && now > end)
            throw EDatabaseError(couponName(store, key) + u"已经过期！ (表 T_TICKET)"_s);
        if (issuedBefore && ownShopOnly && !sentBy.isEmpty() && sentBy != shop)
            throw EDatabaseError(sentBy + u"店【消费券:"_s + key +
                                 u"】不能在本店使用！ (表 T_TICKET)"_s);
        billDiscounts += kind == 1 ? 1 : 0;
        itemDiscounts += kind == 2 ? 1 : 0;
    }
    // The newer checkout binds a discount to each line of its own; its bills carry a pay id.
    if (!payIdOf(store, aCheckoutID).isEmpty())
        return;
    if (billDiscounts > 1)
        throw EDatabaseError(u"不能使用多个折扣券！ (表 T_TICKET)"_s);
    if (itemDiscounts > 1)
        throw EDatabaseError(u"打折券不能使用多张！ (表 T_TICKET)"_s);
}

} // namespace

namespace CheckoutChecks {

QString newCheckoutId(const QList<DeltaSave::ChangeSetRow>& rows)
{
    QString id;
    for (const DeltaSave::ChangeSetRow& row : rows) {
        if (!isTable(row.table, u"T_CHECKOUT"))
            continue;
        const auto delta = DeltaSave::packetIn(row.delta);
        if (!delta)
            continue;
        const int f = delta->fieldIndex(u"F_ID");
        for (int r = 0; r < delta->recordCount(); ++r) {
            if (delta->status(r) != RecordStatus::Inserted)
                continue;
            if (!id.isEmpty())
                throw EDatabaseError(u"一次结帐只能有一张结帐单 (表 T_CHECKOUT)"_s);
            id = cellText(*delta, r, f).trimmed();
            if (id.isEmpty())
                throw EDatabaseError(u"结帐单没有编号 (表 T_CHECKOUT)"_s);
        }
    }
    return id;
}

QStringList receivesClosedBy(const QList<DeltaSave::ChangeSetRow>& rows,
                             const QString& aCheckoutID)
{
    QSet<QString> bills;
    for (const DeltaSave::ChangeSetRow& row : rows) {
        if (!isTable(row.table, u"T_RECEIVE"))
            continue;
        const auto delta = DeltaSave::packetIn(row.delta);
        if (!delta)
            continue;
        const DataPacket& d = *delta;
        const int id = d.fieldIndex(u"F_ID");
        const int checkout = d.fieldIndex(u"F_CHECKOUTID");
        const int prior = d.fieldIndex(u"F_PRIORCHECKOUTID");
        DeltaSave::forEachChange(d, [&](RecordStatus st, int r, int original) {
            if (st == RecordStatus::Deleted)
                return;
            if (cellText(d, r, checkout) != aCheckoutID && cellText(d, r, prior) != aCheckoutID)
                return;
            const QString key = id >= 0 && d.cellState(r, id) == CellState::Value
                                    ? cellText(d, r, id)
                                    : cellText(d, original >= 0 ? original : r, id);
            bills.insert(key);
        });
    }
    QStringList out(bills.begin(), bills.end());
    out.sort();
    return out;
}

void requireSameBills(Store& store, const QList<DeltaSave::ChangeSetRow>& rows,
                      const QString& aCheckoutID)
{
    QStringList stored;
    QSqlQuery q = store.exec(kClosedBills, {aCheckoutID, aCheckoutID});
    while (q.next())
        stored << q.value(0).toString();
    stored.sort();
    if (stored.isEmpty() || stored != receivesClosedBy(rows, aCheckoutID))
        throw EDatabaseError(
            u"结帐单号[%1]已用于其他账单, 请重新结帐 (表 T_CHECKOUT)"_s.arg(aCheckoutID));
}

CouponGuard::CouponGuard(QString aCheckoutID) : m_checkout(std::move(aCheckoutID)) {}

void CouponGuard::before(Store& store, const QList<MoneySave::AppliedDelta>& deltas)
{
    for (const MoneySave::AppliedDelta& d : deltas) {
        if (!isTable(d.table, u"T_TICKET") || !d.delta)
            continue;
        const DataPacket& p = *d.delta;
        const int id = p.fieldIndex(u"F_ID");
        DeltaSave::forEachChange(p, [&](RecordStatus, int r, int original) {
            // The row as read, and the key it is given (an insert's, a changed key).
            if (original >= 0)
                m_before[cellText(p, original, id)];
            if (id >= 0 && p.cellState(r, id) == CellState::Value)
                m_before[cellText(p, r, id)];
        });
    }
    // Held until the commit, in the order of their ids: a second checkout of the same coupon
    // waits here and then reads it used.
    for (auto& [key, coupon] : m_before) {
        store.exec(u"UPDATE T_TICKET SET F_ID = F_ID WHERE F_ID = ?"_s, {key});
        QSqlQuery q =
            store.exec(u"SELECT F_STATE, F_CHECKOUTID FROM T_TICKET WHERE F_ID = ?"_s, {key});
        if (q.next())
            coupon = {true, q.value(0).toInt(), q.value(1).toString().trimmed()};
        q.finish();
        if (!m_checkout.isEmpty() && coupon.stored &&
            (coupon.state != 0 || !coupon.checkout.isEmpty()))
            throw EDatabaseError(
                couponName(store, key) +
                u"已经使用！ 券[%1]已经使用, 不能再用于结账 (表 T_TICKET)"_s.arg(key));
    }
}

// In a checkout every coupon was free as read (before refuses another): it ends free or this
// checkout's.
void CouponGuard::after(Store& store) const
{
    QList<std::pair<QString, bool>> used; // by this checkout, and whether issued before it
    for (const auto& [key, was] : m_before) {
        QSqlQuery q =
            store.exec(u"SELECT F_STATE, F_CHECKOUTID FROM T_TICKET WHERE F_ID = ?"_s, {key});
        const bool stored = q.next();
        const int state = stored ? q.value(0).toInt() : 0;
        const QString checkout = stored ? q.value(1).toString().trimmed() : QString();
        q.finish();
        // A coupon made out on a bill carries a temporary key until the station asks the
        // server for its own: stored under it, it would be a coupon nobody issued.
        if (!was.stored && stored && key.startsWith(u'-'))
            throw EDatabaseError(u"券[%1]没有正式编号, 不能保存 (表 T_TICKET)"_s.arg(key));
        if (!m_checkout.isEmpty()) {
            if (stored && !(state == 0 && checkout.isEmpty()) &&
                !(state == 1 && checkout == m_checkout))
                throw EDatabaseError(u"券[%1]只能由本次结账使用 (表 T_TICKET)"_s.arg(key));
            if (stored && state == 1)
                used.append({key, was.stored});
            continue;
        }
        if (was.stored && !was.checkout.isEmpty() &&
            (!stored || state != was.state || checkout != was.checkout))
            throw EDatabaseError(u"券[%1]已用于结帐单[%2], 只能删除结帐单退回 (表 T_TICKET)"_s.arg(
                key, was.checkout));
        if (stored && checkout != was.checkout)
            throw EDatabaseError(u"券[%1]的结帐单号只能由结账修改 (表 T_TICKET)"_s.arg(key));
    }
    requireUsableCoupons(store, m_checkout, used);
}

void check(Store& store, const MoneySave::Applied& applied, const QString& aCheckoutID)
{
    const StoredCheckout c = storedCheckout(store, aCheckoutID);
    requireOwnBills(store, c, aCheckoutID);
    requireTime(store, c, aCheckoutID);
    std::map<QString, Currency> credit;
    // The newer checkout pays the bills of one pay id by the list kept under it.
    const QString payId = payIdOf(store, aCheckoutID);
    if (!payId.isEmpty())
        requireWholePayment(store, payId, aCheckoutID);
    const QList<PayListRow> list = payId.isEmpty() ? QList<PayListRow>() : payList(store, payId);
    if (!list.isEmpty()) {
        requireListTotals(store, c, list, aCheckoutID);
        // The newer checkout's amount received is the whole amount its list paid.
        requireGathering(c, c.gatheringSum, aCheckoutID);
        requireOddment(store, c, aCheckoutID);
        requireListPayments(store, applied, list, aCheckoutID);
        requireListTickets(store, c, list, aCheckoutID);
        requireMemberShops(store, applied, c, list, false);
    } else {
        requireTotals(store, c, aCheckoutID);
        requireOddment(store, c, aCheckoutID);
        Currency paid;
        Currency storedValue;
        Currency gift;
        requirePayments(store, c, aCheckoutID, paid, storedValue, gift, credit);
        requireBalancesPaid(applied, storedValue, gift, aCheckoutID);
        requireMemberShops(store, applied, c, list,
                           storedValue != Currency() || gift != Currency());
        // What the classic cashier took at the desk: the payments less the member's card
        // money; money owed is not taken.
        requireGathering(c, paid - storedValue - gift, aCheckoutID);
    }
    requireCreditRows(store, c, aCheckoutID);
    requireTimeCardLines(store, applied, aCheckoutID);
    storeServerPart(store, applied, c, credit, aCheckoutID);
}

} // namespace CheckoutChecks
