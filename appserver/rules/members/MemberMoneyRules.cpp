// The member methods that move money, points, debts or counts: recharges and their
// reversals, batch recharges, card transfers and replacements, debts, points changes and
// time cards. Each stores its change set through MoneySave (docs/money-rules.md) and adds
// only the recomputations of its own kind, inside the same transaction.

#include "DayLockRule.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"
#include "StockStore.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/ArrearageRuleMethods.h"
#include "methods/BatchMemberSupplementRuleMethods.h"
#include "methods/CardChangeRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/IntegralChangeRuleMethods.h"
#include "methods/MemberCostRuleMethods.h"
#include "methods/SupplementAmountRuleMethods.h"
#include "methods/SupplementRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/IdCounter.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "PointsExchange.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

namespace member_money_rules {
namespace {

using Status = DataPacket::RecordStatus;
using MoneySave::Applied;
using MoneySave::BalanceChange;

// The change-set rows with the names the stations give some tables mapped to the schema's:
// the reversal's "T_SUPPLEMENTBYTIME1", "T_SUPPLEMENTWORKER1", "T_ARREARAGE1" and the debt
// editor's "T_OLDARREARAGE" are rows of the plain tables.
QList<DeltaSave::ChangeSetRow> schemaRows(const OleVariant& aChangeSet)
{
    QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(aChangeSet);
    for (DeltaSave::ChangeSetRow& row : rows) {
        const QString name = row.table.trimmed().toUpper();
        if (name == u"T_OLDARREARAGE"_s)
            row.table = u"T_ARREARAGE"_s;
        else if (name.endsWith(u'1') && !StoreSchema::table(name) &&
                 StoreSchema::table(name.chopped(1)))
            row.table = name.chopped(1);
    }
    return rows;
}

// The set's rows for a save method's answer: false, with the error counted and said,
// when the set cannot be read.
bool readSchemaRows(const OleVariant& aChangeSet, QList<DeltaSave::ChangeSetRow>& oRows,
                    int& oErrorCount, QString& oMessage)
{
    try {
        oRows = schemaRows(aChangeSet);
        return true;
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return false;
    }
}

bool answer(const MoneySave::Result& r, int& oErrorCount, QString& oMessage)
{
    oErrorCount = r.errorCount;
    oMessage = r.alreadyDone ? QString() : r.message;
    return r.errorCount == 0;
}

bool answer(const MoneySave::Result& r, QString& oMessage)
{
    int errors = 0;
    return answer(r, errors, oMessage);
}

int field(const DataPacket& d, const QString& aName)
{
    return d.fieldIndex(aName);
}

QString text(const DataPacket& d, int r, const QString& aName)
{
    const int f = field(d, aName);
    return f >= 0 && !d.isNull(r, f) ? d.value(r, f).toString().trimmed() : QString();
}

Currency amount(const DataPacket& d, int r, const QString& aName)
{
    const int f = field(d, aName);
    if (f < 0 || d.isNull(r, f))
        return {};
    return d.value(r, f).exactCurrency().value_or(Currency());
}

// The new rows (and the deleted ones) of a table in the applied set.
template <class Fn> void eachRow(const Applied& a, const QString& aTable, Status aStatus, Fn fn)
{
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (d.table.compare(aTable, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        for (int r = 0; r < d.delta->recordCount(); ++r)
            if (d.delta->status(r) == aStatus)
                fn(*d.delta, r);
    }
}

// The change of one guarded column of one row over the whole set.
Currency changeOf(const Applied& a, const QString& aTable, const QString& aColumn,
                  const QString& aKey)
{
    Currency total;
    for (const BalanceChange& c : a.changes)
        if (c.table.compare(aTable, Qt::CaseInsensitive) == 0 &&
            c.column.compare(aColumn, Qt::CaseInsensitive) == 0 && c.key == aKey)
            total += c.newValue - c.oldValue;
    return total;
}

bool changes(const Applied& a, const QString& aTable, const QString& aColumn, const QString& aKey)
{
    for (const BalanceChange& c : a.changes)
        if (c.table.compare(aTable, Qt::CaseInsensitive) == 0 &&
            c.column.compare(aColumn, Qt::CaseInsensitive) == 0 && c.key == aKey)
            return true;
    return false;
}

Currency storedMoney(Store& s, const QString& aSql, const QVariantList& aBinds)
{
    QSqlQuery q = s.exec(aSql, aBinds);
    return q.next() ? s.driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
}

QString money(Currency c)
{
    return c.toString(2);
}

// Recharges ---------------------------------------------------------------------------

const QString kDebt = u"欠款"_s;
const QString kRepayment = u"还款"_s;
const QString kRefund = u"退卡返现"_s;
const QString kTopUp = u"补充"_s;

// What a recharge set must hold besides the money rules: each new recharge's payments add
// up to the amount paid in; the balance it records for the member is the one stored; a
// reversal takes back a stored recharge not taken back before, amount for amount.
void checkRecharges(Store& s, const Applied& a)
{
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        const QString id = text(d, r, u"F_ID"_s);
        const QString number = text(d, r, u"F_AUTOID"_s);
        const Currency paid = amount(d, r, u"F_MONEY"_s);
        bool anyPayment = false;
        Currency payments;
        bool paidIn = false;  // a payment above zero
        bool paidOut = false; // one below
        eachRow(a, u"T_SUPPLEMENTPAYMENT"_s, Status::Inserted, [&](const DataPacket& p, int i) {
            const QString of = text(p, i, u"F_SUPPLEMENTID"_s);
            if ((!id.isEmpty() && of == id) || (!number.isEmpty() && of == number)) {
                anyPayment = true;
                const Currency part = amount(p, i, u"F_Money"_s);
                payments += part;
                paidIn = paidIn || part > Currency();
                paidOut = paidOut || part < Currency();
            }
        });
        if (anyPayment && payments != paid)
            throw EDatabaseError(
                u"充值的付款合计 %1 与充值金额 %2 不符"_s.arg(money(payments), money(paid)));
        const QString member = text(d, r, u"F_CLIENTID"_s);
        const int after = field(d, u"F_CLIENTCANCOSTMONEY"_s);
        if (after >= 0 && !d.isNull(r, after) &&
            changes(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, member)) {
            const Currency stored =
                storedMoney(s, u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
            if (stored != amount(d, r, u"F_CLIENTCANCOSTMONEY"_s))
                throw EDatabaseError(u"充值记录的会员余额 %1 与会员的余额 %2 不符"_s.arg(
                    money(amount(d, r, u"F_CLIENTCANCOSTMONEY"_s)), money(stored)));
        }
        const QString reversedText = text(d, r, u"F_UNSUPPLEMENTIID"_s);
        const QString reversedNumber = text(d, r, u"F_UNSUPPLEMENTID"_s);
        const bool reversal = !reversedText.isEmpty() || !reversedNumber.isEmpty();
        // A recharge of a closed day is not taken back until the day is opened again.
        if (reversal)
            DayLocks::requireSupplementOpen(s,
                                            reversedText.isEmpty() ? reversedNumber : reversedText);
        // A refund of card cash pays out what its balance change takes off (held by the
        // recharge figures).
        const bool refund = !reversal && text(d, r, u"F_SUPPLEMENTTYPE"_s) == kRefund;
        // A recharge pays in, a reversal pays back: a payment of the other sign would take
        // money off the card that no recharge stands behind.
        if (!reversal && !refund && paid < Currency())
            throw EDatabaseError(u"充值金额 %1 不能为负数, 反充值须指明原充值记录"_s.arg(money(paid)));
        if (reversal || refund ? paidIn : paidOut)
            throw EDatabaseError(u"充值的付款金额不能为%1数 (表 T_SUPPLEMENTPAYMENT)"_s.arg(
                reversal || refund ? u"正"_s : u"负"_s));
        if (!reversal)
            return;
        // The reversed recharge may name this reversal as its partner in the same set.
        QSqlQuery q = s.exec(
            u"SELECT F_MONEY, F_AUTOID FROM T_SUPPLEMENT WHERE (F_ID = ? OR F_AUTOID = ?) AND "
            u"F_UNSUPPLEMENTID IS NULL AND (F_UNSUPPLEMENTIID IS NULL OR F_UNSUPPLEMENTIID = "
            u"'' OR F_UNSUPPLEMENTIID = ?)"_s,
            {reversedText.isEmpty() ? reversedNumber : reversedText, reversedNumber.toInt(),
             id.isEmpty() ? number : id});
        if (!q.next())
            throw EDatabaseError(u"反充值的原充值记录不存在"_s);
        const Currency original = s.driver().readMoney(q.value(0)).value_or(Currency());
        const QString originalNumber = q.value(1).toString();
        if (paid != Currency() - original)
            throw EDatabaseError(
                u"反充值金额 %1 与原充值金额 %2 不符"_s.arg(money(paid), money(original)));
        QSqlQuery twice = s.exec(
            u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_UNSUPPLEMENTID = ? OR "
            u"(F_UNSUPPLEMENTIID <> '' AND F_UNSUPPLEMENTIID = ?)"_s,
            {originalNumber.toInt(), reversedText.isEmpty() ? originalNumber : reversedText});
        if (twice.next() && twice.value(0).toInt() > 1)
            throw EDatabaseError(u"该充值已经反充值, 不能重复反充值"_s);
    });
}

// A Modified row's loaded values: its Original row.
int loadedRow(const DataPacket& d, int r, int& lastOriginal)
{
    if (d.status(r) == Status::Original) {
        lastOriginal = r;
        return r;
    }
    if (d.status(r) != Status::Modified)
        return r;
    return d.originalOf(r) >= 0 ? d.originalOf(r) : lastOriginal;
}

// The change of a column of the rows keyed aKey over the set (a Modified row that assigns
// it, a new row from zero), for the columns the money routine does not guard.
Currency columnChange(const Applied& a, const QString& aTable, const QString& aColumn,
                      const QString& aKey)
{
    Currency total;
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (d.table.compare(aTable, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const DataPacket& p = *d.delta;
        const int f = p.fieldIndex(aColumn);
        if (f < 0)
            continue;
        int original = -1;
        for (int r = 0; r < p.recordCount(); ++r) {
            const int at = loadedRow(p, r, original);
            if (text(p, at, u"F_ID"_s) != aKey)
                continue;
            if (p.status(r) == Status::Inserted)
                total += amount(p, r, aColumn);
            else if (p.status(r) == Status::Modified &&
                     p.cellState(r, f) == DataPacket::CellState::Value)
                total += amount(p, r, aColumn) - amount(p, at, aColumn);
        }
    }
    return total;
}

bool twoDecimals(Currency c)
{
    return c.raw() % 100 == 0;
}

// The columns of a stored recharge an edit may change: its sellers' commissions and the
// payment type; its money, member and payments stay as they were recharged. aMayAlso names
// more columns for the row loaded at the given index (a reversed recharge's partner).
void requireEditOnly(const Applied& a, const QString& aTable, const QStringList& aMay,
                     const std::function<QStringList(const DataPacket&, int, int)>& aMayAlso = {})
{
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (d.table.compare(aTable, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const DataPacket& p = *d.delta;
        for (int r = 0; r < p.recordCount(); ++r) {
            if (p.status(r) == Status::Deleted)
                throw EDatabaseError(u"已保存的充值记录不能删除 (表 %1)"_s.arg(aTable));
            if (p.status(r) != Status::Modified)
                continue;
            const int at = p.originalOf(r) >= 0 ? p.originalOf(r) : r - 1;
            for (int f = 0; f < p.fieldCount(); ++f) {
                if (p.cellState(r, f) == DataPacket::CellState::Unassigned ||
                    (at >= 0 && p.cellState(at, f) == p.cellState(r, f) &&
                     p.value(at, f) == p.value(r, f)))
                    continue;
                const QString name = p.fields()[size_t(f)].Name;
                if (!aMay.contains(name, Qt::CaseInsensitive) &&
                    !(aMayAlso && at >= 0 &&
                      aMayAlso(p, at, r).contains(name, Qt::CaseInsensitive)))
                    throw EDatabaseError(
                        u"修改充值只能修改销售员工、提成和付款方式, 不能修改 %1 (表 %2)"_s.arg(
                            name, aTable));
            }
        }
    }
}

struct MemberFigures
{
    Currency money;
    Currency gift;
    Currency debt;
    Currency points;
    Currency total;
    int times = 0;
};

// The scheme's value of one column; zero without a scheme.
Currency schemeAmount(Store& s, const QString& aColumn)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_INTEGRALPROJECT ORDER BY F_AUTOID"_s.arg(aColumn));
    return q.next() && !q.value(0).isNull() ? s.driver().readMoney(q.value(0)).value_or(Currency())
                                            : Currency();
}

Currency points(Currency aMoney, Currency aPerPoint, bool aWhole)
{
    if (aPerPoint <= Currency() || aMoney.isZero())
        return {};
    const Currency p = aMoney / aPerPoint;
    return aWhole ? Currency(p.truncated()) : p;
}

bool shopOn(Store& s, const QString& aShop, const QString& aColumn)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_SHOP WHERE F_ID = ?"_s.arg(aColumn), {aShop});
    return q.next() && q.value(0).toInt() != 0;
}

bool parameterOn(Store& s, const QString& aShop, const QString& aName)
{
    QSqlQuery q =
        s.exec(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
               {aShop, aName});
    if (!q.next())
        return false;
    const QString v = q.value(0).toString().trimmed();
    return v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

QString parameterText(Store& s, const QString& aShop, const QString& aName)
{
    QSqlQuery q =
        s.exec(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
               {aShop, aName});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// The shop's DeSupplementIntegralMinus: the acting user's shop's, else the recharge's.
QString reversalPointsSetting(Store& s, const QString& aUserShop, const QString& aRechargeShop)
{
    const QString own = parameterText(s, aUserShop, u"DeSupplementIntegralMinus"_s);
    return own.isEmpty() ? parameterText(s, aRechargeShop, u"DeSupplementIntegralMinus"_s) : own;
}

// The stored recharge a reversal takes back, as the reversal's figures need it.
struct ReversedRecharge
{
    QString id;
    QString number;
    Currency points;
    Currency gift;
};

ReversedRecharge reversedRecharge(Store& s, const QString& aText, const QString& aNumber)
{
    QSqlQuery q = s.exec(u"SELECT F_ID, F_AUTOID, F_INTEGRAL, F_PRESENTMONEY FROM T_SUPPLEMENT "
                         u"WHERE F_ID = ? OR F_AUTOID = ?"_s,
                         {aText.isEmpty() ? aNumber : aText, aNumber.toInt()});
    ReversedRecharge r;
    if (!q.next())
        return r;
    r.id = q.value(0).toString().trimmed();
    r.number = q.value(1).toString().trimmed();
    r.points = s.driver().readMoney(q.value(2)).value_or(Currency());
    r.gift = s.driver().readMoney(q.value(3)).value_or(Currency());
    return r;
}

// What a reversal takes off its member besides the spendable amount: the recharge's gift, the
// debt still open on it (not the debt as taken: what was repaid stays repaid), its points by
// the shop's setting DeSupplementIntegralMinus for points the member no longer has (0 refuses,
// 1 takes what is there, 2 lets them fall below zero), the recharge totals, and the time-card
// counts it brought (aCounts). The station's set must move exactly these.
void reversalFigures(ServerContext& ctx, Store& s, const Applied& a, const QString& aMember,
                     const QString& aShop, const ReversedRecharge& aOriginal, Currency aSpendable,
                     MemberFigures& e, Currency& aCounts)
{
    if (!holdsOrTakesRight(ctx, 19))
        throw EDatabaseError(refusalText(ctx, rpcRightNamed(TSupplementRule::SaveByAllDelta, 19)));
    e.gift -= aOriginal.gift;
    // The open debt before this set: the recharge's debts less the repayments stored before.
    QStringList debts;
    Currency owed;
    QSqlQuery q = s.exec(u"SELECT F_ID, F_MONEY FROM T_ARREARAGE WHERE F_TYPE = ? AND "
                         u"F_SUPPLEMENTID IN (?, ?)"_s,
                         {kDebt, aOriginal.id, aOriginal.number});
    while (q.next()) {
        debts << q.value(0).toString().trimmed();
        owed += s.driver().readMoney(q.value(1)).value_or(Currency());
    }
    q.finish();
    for (const QString& debt : std::as_const(debts)) {
        owed -= storedMoney(s,
                            u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? AND F_BACKID = ?"_s.arg(
                                s.driver().moneySum(u"F_MONEY"_s)),
                            {kRepayment, debt});
        eachRow(a, u"T_ARREARAGE"_s, Status::Inserted, [&](const DataPacket& p, int i) {
            if (text(p, i, u"F_TYPE"_s) == kRepayment && text(p, i, u"F_BACKID"_s) == debt)
                owed += amount(p, i, u"F_MONEY"_s);
        });
    }
    if (owed > Currency())
        e.debt -= owed;
    // Points: what the member held before the set.
    const Currency held =
        storedMoney(s, u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {aMember}) -
        changeOf(a, u"T_CLIENT"_s, u"F_INTEGRAL"_s, aMember);
    const Currency taken = aOriginal.points;
    if (taken > Currency()) {
        if (held < taken) {
            const QString setting = reversalPointsSetting(s, ctx.actor().shopId, aShop);
            if (setting == u"0"_s)
                throw EDatabaseError(u"反充值该记录将导致会员的积分值变为负数, "
                                     u"当前设置[不允许对此类充值记录进行反充值操作]"_s);
            if (setting == u"2"_s) {
                e.points -= taken;
            } else {
                e.points -= held > Currency() ? held : Currency();
            }
        } else {
            e.points -= taken;
        }
    }
    e.total += aSpendable;
    --e.times;
    aCounts -= storedMoney(s,
                           u"SELECT %1 FROM T_SUPPLEMENTBYTIME WHERE F_SUPPLEMENTID IN (?, ?) OR "
                           u"(F_SUPPLEMENTAUTOID = ? AND F_SUPPLEMENTID IS NULL)"_s.arg(
                               s.driver().moneySum(u"F_AMOUNT"_s)),
                           {aOriginal.id, aOriginal.number, aOriginal.number.toInt()});
}

// Who may recharge or refund whose card: the member is in use, his shop takes recharges, and
// a card of another shop needs right 110 and both shops taking its kind of card.
void requireRechargeShop(ServerContext& ctx, const QString& aMember, Currency aBalanceBefore,
                         Currency aAdded)
{
    Store& s = ctx.store;
    QSqlQuery m = s.exec(u"SELECT F_SHOPID, F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {aMember});
    if (!m.next())
        throw EDatabaseError(u"该会员记录不存在，请检查! (会员 %1)"_s.arg(aMember.left(20)));
    const QString shop = m.value(0).toString().trimmed();
    const QString state = m.value(1).toString().trimmed();
    m.finish();
    if (state == u"停用"_s)
        throw EDatabaseError(u"该会员已停用，不能进行充值操作！"_s);
    if (!shop.isEmpty()) {
        QSqlQuery allow = s.exec(u"SELECT F_ALLOWRECHARGED FROM T_SHOP WHERE F_ID = ?"_s, {shop});
        if (allow.next() && !allow.value(0).isNull() && allow.value(0).toInt() == 0)
            throw EDatabaseError(shop + u"店会员已暂停充值，不能进行充值操作！"_s);
    }
    const ActingUser& actor = ctx.actor();
    const QString here = actor.shopId.trimmed();
    if (shop.isEmpty() || here.isEmpty() || shop == here)
        return;
    if (!holdsOrTakesRight(ctx, 110))
        throw EDatabaseError(u"您不能对其他店的卡进行充值，请检查!"_s);
    const bool byCard = !(aBalanceBefore.isZero() && aAdded.isZero());
    const QString flag = byCard ? u"F_CANVIP"_s : u"F_CANREBATE"_s;
    if (!shopOn(s, here, flag) || !shopOn(s, shop, flag))
        throw EDatabaseError(shop + u"店的"_s + (byCard ? u"储值卡"_s : u"折扣卡"_s) +
                             u"不能在本店进行此操作!"_s);
}

void requireAuthorizedPayTypes(ServerContext& ctx, Store& s, const Applied& a, const DataPacket& d,
                               int r);

// The server's own figures of a recharge set: every new recharge raises its member by what
// it says (spendable money, gift, its debt row, its points, the introducer's bonus), a refund
// lowers him by exactly its amount with its log row, an edit changes no money; every change
// of a member's money, gift, debt, points or totals in the set must be exactly these.
void checkRechargeFigures(ServerContext& ctx, Store& s, const Applied& a)
{
    QMap<QString, MemberFigures> expected;
    // The time-card counts the set's reversals take back.
    Currency reversedCounts;
    bool anyReversal = false;
    const Currency perPoint = schemeAmount(s, u"F_INTEGRALSUPPLEMENTMONEY"_s);
    const bool wholePoints = !schemeAmount(s, u"F_INTEGRALMOD"_s).isZero();
    QStringList newRecharges;
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        const QString id = text(d, r, u"F_ID"_s);
        newRecharges << id << text(d, r, u"F_AUTOID"_s);
        const QString member = text(d, r, u"F_CLIENTID"_s);
        const QString type = text(d, r, u"F_SUPPLEMENTTYPE"_s);
        const bool reversal = !text(d, r, u"F_UNSUPPLEMENTIID"_s).isEmpty() ||
                              !text(d, r, u"F_UNSUPPLEMENTID"_s).isEmpty();
        const bool refund = !reversal && type == kRefund;
        const Currency paid = amount(d, r, u"F_MONEY"_s);
        const Currency spendable = amount(d, r, u"F_CANCOSTMONEY"_s);
        const Currency gift = amount(d, r, u"F_PRESENTMONEY"_s);
        const Currency rowPoints = amount(d, r, u"F_INTEGRAL"_s);
        for (const Currency c : {paid, spendable, gift, amount(d, r, u"F_FACTMONEY"_s)})
            if (!twoDecimals(c))
                throw EDatabaseError(
                    u"充值金额 %1 最多两位小数 (表 T_SUPPLEMENT)"_s.arg(c.toString()));
        if (member.isEmpty())
            throw EDatabaseError(u"充值记录没有会员 (表 T_SUPPLEMENT)"_s);
        if (refund) {
            if (!holdsOrTakesRight(ctx, 252))
                throw EDatabaseError(
                    refusalText(ctx, rpcRightNamed(TSupplementRule::SaveByAllDelta, 252)));
            if (spendable > Currency() || paid > Currency() || !gift.isZero() ||
                !rowPoints.isZero())
                throw EDatabaseError(u"退卡返现的金额不能为正数 (表 T_SUPPLEMENT)"_s);
            bool logged = false;
            eachRow(a, u"T_MONEYLOG"_s, Status::Inserted, [&](const DataPacket& l, int i) {
                logged = logged || (text(l, i, u"F_MEMBERID"_s) == member &&
                                    text(l, i, u"F_KEYID"_s) == id && !id.isEmpty());
            });
            if (!logged)
                throw EDatabaseError(
                    u"退卡返现须有会员余额变动记录 (表 T_MONEYLOG, 退卡 %1)"_s.arg(id));
        } else if (!reversal) {
            if (!holdsOrTakesRight(ctx, 9))
                throw EDatabaseError(
                    refusalText(ctx, rpcRightNamed(TSupplementRule::SaveByAllDelta, 9)));
            requireAuthorizedPayTypes(ctx, s, a, d, r);
            if (spendable < Currency() || gift < Currency() || rowPoints < Currency())
                throw EDatabaseError(u"充值金额不能为负数 (表 T_SUPPLEMENT)"_s);
        }
        MemberFigures& e = expected[member];
        e.money += spendable;
        if (reversal) {
            anyReversal = true;
            reversalFigures(ctx, s, a, member, text(d, r, u"F_SHOPID"_s),
                            reversedRecharge(s, text(d, r, u"F_UNSUPPLEMENTIID"_s),
                                             text(d, r, u"F_UNSUPPLEMENTID"_s)),
                            spendable, e, reversedCounts);
            return;
        }
        if (refund) {
            const Currency before =
                storedMoney(s, u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}) -
                changeOf(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, member);
            requireRechargeShop(ctx, member, before, spendable);
            return;
        }
        // The debt taken at the recharge: its own new rows.
        Currency debt;
        eachRow(a, u"T_ARREARAGE"_s, Status::Inserted, [&](const DataPacket& p, int i) {
            if (!id.isEmpty() && text(p, i, u"F_SUPPLEMENTID"_s) == id &&
                text(p, i, u"F_TYPE"_s) == kDebt)
                debt += amount(p, i, u"F_MONEY"_s);
        });
        if (debt < Currency() || debt > paid)
            throw EDatabaseError(
                u"请确认欠款金额小于充值金额 (欠款 %1, 充值 %2)"_s.arg(money(debt), money(paid)));
        const int fact = field(d, u"F_FACTMONEY"_s);
        if (fact >= 0 && !d.isNull(r, fact) && amount(d, r, u"F_FACTMONEY"_s) != paid - debt)
            throw EDatabaseError(u"充值的实收金额 %1 应为充值金额减欠款 %2 (表 T_SUPPLEMENT)"_s.arg(
                money(amount(d, r, u"F_FACTMONEY"_s)), money(paid - debt)));
        const QString shop = text(d, r, u"F_SHOPID"_s);
        if (gift > Currency() && !parameterOn(s, shop, u"EnableClientPresentMoney"_s) &&
            !parameterOn(s, ctx.actor().shopId, u"EnableClientPresentMoney"_s))
            throw EDatabaseError(
                u"本店未启用赠送金额, 充值不能赠送 %1 (表 T_SUPPLEMENT)"_s.arg(money(gift)));
        // The points: the card type's fixed points, or the money's by the scheme, or none.
        if (!rowPoints.isZero() && rowPoints != points(paid, perPoint, wholePoints)) {
            Currency fixed;
            const SchemaTable* types = StoreSchema::table(u"T_CARDTYPE"_s);
            if (types && types->column(u"F_INTEGRAL"_s)) {
                QSqlQuery t = s.exec(u"SELECT F_INTEGRAL FROM T_CARDTYPE WHERE F_ID = ?"_s,
                                     {text(d, r, u"F_CARDTYPEID"_s)});
                if (t.next())
                    fixed = s.driver().readMoney(t.value(0)).value_or(Currency());
            }
            if (rowPoints != fixed)
                throw EDatabaseError(u"充值积分 %1 与积分方案不符 (应为 %2)"_s.arg(
                    money(rowPoints), money(points(paid, perPoint, wholePoints))));
        }
        e.gift += gift;
        e.debt += debt;
        e.points += rowPoints;
        e.total += spendable;
        if (type != kTopUp)
            ++e.times;
        const Currency before =
            storedMoney(s, u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}) -
            changeOf(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, member);
        requireRechargeShop(ctx, member, before, spendable);
        // The introducer's bonus of the money's points.
        if (perPoint > Currency() && !paid.isZero()) {
            QSqlQuery q = s.exec(u"SELECT i.F_ID, i.F_FIRSTDATE FROM T_CLIENT m JOIN T_CLIENT i ON "
                                 u"i.F_ID = m.F_INTRODUCERID WHERE m.F_ID = ?"_s,
                                 {member});
            if (q.next() && changes(a, u"T_CLIENT"_s, u"F_INTEGRAL"_s, q.value(0).toString())) {
                const QString introducer = q.value(0).toString();
                const Currency rate =
                    schemeAmount(s, q.value(1).isNull() || q.value(1).toString().trimmed().isEmpty()
                                        ? u"F_INTRODUCERFIRSTBONUSRATE"_s
                                        : u"F_INTRODUCERBONUSRATE"_s);
                Currency bonus = paid / perPoint * rate / 100;
                if (wholePoints)
                    bonus = Currency(bonus.truncated());
                expected[introducer].points += bonus;
            }
        }
    });
    // Every member the set changes, and every member a recharge names (a recharge that
    // credits nobody takes money for nothing): exactly the figures above.
    QSet<QString> members;
    for (const BalanceChange& c : a.changes)
        if (c.table.compare(u"T_CLIENT"_s, Qt::CaseInsensitive) == 0)
            members.insert(c.key);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        members.insert(it.key());
    for (const QString& member : std::as_const(members)) {
        const MemberFigures e = expected.value(member);
        const struct
        {
            const char16_t* column;
            Currency want;
            const char16_t* what;
        } figures[] = {{u"F_CANCOSTMONEY", e.money, u"余额"},
                       {u"F_PRESENTMONEY", e.gift, u"赠送金额"},
                       {u"F_ARREARAGEMONEY", e.debt, u"欠款"},
                       {u"F_INTEGRAL", e.points, u"积分"}};
        for (const auto& f : figures) {
            const Currency got = changeOf(a, u"T_CLIENT"_s, QString::fromUtf16(f.column), member);
            if (got != f.want)
                throw EDatabaseError(u"会员 %1 的%2变化 %3 与充值记录不符 (应为 %4)"_s.arg(
                    member, QString::fromUtf16(f.what), money(got), money(f.want)));
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it->total.isZero() && it->times == 0)
            continue;
        const Currency total =
            columnChange(a, u"T_CLIENT"_s, u"F_SUPPLEMENTTOTALMONEY"_s, it.key());
        const Currency times = columnChange(a, u"T_CLIENT"_s, u"F_SUPPLEMENTTOTALTIME"_s, it.key());
        if ((!total.isZero() && total != it->total) ||
            (!times.isZero() && times != Currency(it->times)))
            throw EDatabaseError(u"会员 %1 的充值累计与充值记录不符"_s.arg(it.key()));
    }
    // A reversal takes back the counts its recharge brought (the money routine keeps every
    // count, balance and points, but those the setting lets fall, from going below zero).
    if (anyReversal) {
        Currency counts;
        for (const BalanceChange& c : a.changes)
            if (c.table.compare(u"T_MEMBERBYTIME"_s, Qt::CaseInsensitive) == 0)
                counts += c.newValue - c.oldValue;
        if (counts != reversedCounts)
            throw EDatabaseError(u"反充值的次卡次数变化 %1 与原充值记录不符 (应为 %2)"_s.arg(
                money(counts), money(reversedCounts)));
    }
    // An edit of a stored recharge: sellers, commissions and the payment type only.
    // A reversed recharge names its reversal of this set as partner and may take the
    // reversing user; nothing else of it changes.
    QMap<QString, QString> reversalOf; // reversed recharge (id or number) -> its reversal's id
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        const QString of = text(d, r, u"F_UNSUPPLEMENTIID"_s).isEmpty()
                               ? text(d, r, u"F_UNSUPPLEMENTID"_s)
                               : text(d, r, u"F_UNSUPPLEMENTIID"_s);
        if (!of.isEmpty())
            reversalOf.insert(of, text(d, r, u"F_ID"_s).isEmpty() ? text(d, r, u"F_AUTOID"_s)
                                                                  : text(d, r, u"F_ID"_s));
    });
    requireEditOnly(a, u"T_SUPPLEMENT"_s, {u"F_DEDUCT"_s, u"F_WORKERDEDUCT"_s, u"F_TYPE"_s},
                    [&](const DataPacket& p, int at, int row) -> QStringList {
                        QString reversal = reversalOf.value(text(p, at, u"F_ID"_s));
                        if (reversal.isEmpty())
                            reversal = reversalOf.value(text(p, at, u"F_AUTOID"_s));
                        if (reversal.isEmpty())
                            return {};
                        const int partner = field(p, u"F_UNSUPPLEMENTIID"_s);
                        if (partner >= 0 &&
                            p.cellState(row, partner) == DataPacket::CellState::Value &&
                            text(p, row, u"F_UNSUPPLEMENTIID"_s) != reversal)
                            return {u"F_USERID"_s};
                        return {u"F_UNSUPPLEMENTIID"_s, u"F_USERID"_s};
                    });
    requireEditOnly(a, u"T_SUPPLEMENTPAYMENT"_s, {u"F_TYPE"_s});
    for (const Status st : {Status::Inserted, Status::Deleted})
        eachRow(a, u"T_SUPPLEMENTPAYMENT"_s, st, [&](const DataPacket& p, int i) {
            const QString of = text(p, i, u"F_SUPPLEMENTID"_s);
            if (st == Status::Deleted || !newRecharges.contains(of))
                throw EDatabaseError(u"已保存的充值不能增减付款 (表 T_SUPPLEMENTPAYMENT)"_s);
        });
}

// The card type's recharge package ("充值"): its coupons made out inside the recharge's own
// transaction, with the server's coupon numbers, unused, valid from the recharge day for the
// package's days, to the member the recharge names for them (else its own member). A set
// sent again is answered "already done" before this runs: a recharge's coupons come once,
// and never without the recharge.
void issueRechargePackages(ServerContext& ctx, Store& s, const Applied& a)
{
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        const bool reversal = !text(d, r, u"F_UNSUPPLEMENTIID"_s).isEmpty() ||
                              !text(d, r, u"F_UNSUPPLEMENTID"_s).isEmpty();
        const QString kind = text(d, r, u"F_SUPPLEMENTTYPE"_s);
        const QString cardType = text(d, r, u"F_CARDTYPEID"_s);
        if (reversal || kind == kRefund || cardType.isEmpty())
            return;
        QSqlQuery p = s.exec(u"SELECT F_ID, F_ValidityDay FROM T_PackageTicket WHERE "
                             u"F_CARDTYPEID = ? AND F_TYPE = ? AND (F_AVAILABLE IS NULL OR "
                             u"F_AVAILABLE <> 0) ORDER BY F_ID"_s,
                             {cardType, u"充值"_s});
        if (!p.next())
            return;
        const QString package = p.value(0).toString();
        const int days = std::max(1, p.value(1).toInt());
        const QString id = text(d, r, u"F_ID"_s);
        QString receiver = text(d, r, u"F_PresentCardID"_s);
        if (receiver.isEmpty())
            receiver = text(d, r, u"F_CLIENTID"_s);
        QString shop = text(d, r, u"F_SHOPID"_s);
        if (shop.isEmpty())
            shop = ctx.actor().shopId;
        const int at = field(d, u"F_DATETIME"_s);
        const QDateTime when = at >= 0 && !d.isNull(r, at)
                                   ? d.value(r, at).toDateTime().toDateTime()
                                   : Clock::currentDateTime();
        const QDateTime from(when.date(), QTime(0, 0));
        const QDateTime until(when.date().addDays(days - 1), QTime(23, 59, 59));
        QSqlQuery rows = s.exec(
            u"SELECT k.F_TicketTypeID, k.F_Amount, y.F_MONEY FROM T_PackageTicketType k LEFT "
            u"JOIN T_TICKETTYPE y ON y.F_ID = k.F_TicketTypeID WHERE k.F_PackageTicketID = ? "
            u"ORDER BY k.F_ID"_s,
            {package});
        while (rows.next()) {
            const QString type = rows.value(0).toString();
            const int count = rows.value(1).toInt();
            const QVariant value =
                s.driver().moneyValue(s.driver().readMoney(rows.value(2)).value_or(Currency()));
            for (int n = 0; n < count; ++n)
                s.exec(u"INSERT INTO T_TICKET (F_ID, F_TYPE, F_MONEY, F_OLDMONEY, F_STATE, "
                       u"F_STARTDATE, F_ENDDATE, F_SENDUSER, F_SENDDATE, F_SENDSHOPID, "
                       u"F_CLIENTID, F_REMARK) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {IdCounter::shopKeyWithin(s, u"T_TICKET"_s, shop), type, value, value, from,
                        until, ctx.actor().name, Clock::currentDateTime(), shop, receiver,
                        QString(u"充值套票 "_s + id)});
        }
    });
}

// A recharge paid by a type the shop marks as needing authorisation (T_CHECKOUTTYPE
// F_IsNeedAuthorize) needs right 303 of the acting user or a one-time grant of it: the
// station only asks first. The types are the recharge's F_TYPE parts and its payments'.
void requireAuthorizedPayTypes(ServerContext& ctx, Store& s, const Applied& a, const DataPacket& d,
                               int r)
{
    const QString id = text(d, r, u"F_ID"_s);
    const QString number = text(d, r, u"F_AUTOID"_s);
    QStringList types = text(d, r, u"F_TYPE"_s).split(u'|', Qt::SkipEmptyParts);
    eachRow(a, u"T_SUPPLEMENTPAYMENT"_s, Status::Inserted, [&](const DataPacket& p, int i) {
        const QString of = text(p, i, u"F_SUPPLEMENTID"_s);
        if ((!id.isEmpty() && of == id) || (!number.isEmpty() && of == number))
            types << text(p, i, u"F_TYPE"_s);
    });
    for (const QString& type : std::as_const(types)) {
        QSqlQuery q = s.exec(u"SELECT 1 FROM T_CHECKOUTTYPE WHERE F_NAME = ? AND "
                             u"F_IsNeedAuthorize = 1"_s,
                             {type.trimmed()});
        if (q.next()) {
            if (!holdsOrTakesRight(ctx, 303))
                throw EDatabaseError(
                    refusalText(ctx, rpcRightNamed(TSupplementRule::SaveByAllDelta, 303)));
            return;
        }
    }
}

const QString kOnAccount = u"挂账"_s;

// A new recharge (or refund) is paid by types the shop takes for recharges; "挂账" only for
// what its own new debt rows ("欠款", F_SUPPLEMENTID the recharge) leave owing. The types are
// its payments', else its own F_TYPE when it names one type.
void requireRechargePayTypes(Store& s, const Applied& a)
{
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        if (!text(d, r, u"F_UNSUPPLEMENTIID"_s).isEmpty() ||
            !text(d, r, u"F_UNSUPPLEMENTID"_s).isEmpty())
            return;
        const QString id = text(d, r, u"F_ID"_s);
        const QString number = text(d, r, u"F_AUTOID"_s);
        const auto ofThis = [&](const QString& of) {
            return (!id.isEmpty() && of == id) || (!number.isEmpty() && of == number);
        };
        QList<std::pair<QString, Currency>> paid;
        eachRow(a, u"T_SUPPLEMENTPAYMENT"_s, Status::Inserted, [&](const DataPacket& p, int i) {
            if (ofThis(text(p, i, u"F_SUPPLEMENTID"_s)))
                paid << std::pair{text(p, i, u"F_TYPE"_s), amount(p, i, u"F_Money"_s)};
        });
        const QString own = text(d, r, u"F_TYPE"_s);
        if (paid.isEmpty() && !own.contains(u'|'))
            paid << std::pair{own, amount(d, r, u"F_MONEY"_s)};
        Currency onAccount;
        for (const auto& [type, sum] : std::as_const(paid)) {
            if (type == kOnAccount) {
                onAccount += sum;
                continue;
            }
            if (type.isEmpty() && sum.isZero())
                continue;
            if (!MemberReads::isRechargePayType(s, type))
                throw EDatabaseError(
                    u"充值的付款方式[%1]不是本店的充值付款方式 (表 T_CHECKOUTTYPE)"_s.arg(
                        type.left(20)));
        }
        if (onAccount.isZero())
            return;
        Currency owed;
        eachRow(a, u"T_ARREARAGE"_s, Status::Inserted, [&](const DataPacket& p, int i) {
            if (text(p, i, u"F_TYPE"_s) == kDebt && ofThis(text(p, i, u"F_SUPPLEMENTID"_s)))
                owed += amount(p, i, u"F_MONEY"_s);
        });
        if (onAccount > owed)
            throw EDatabaseError(u"充值挂账 %1 须有相符的欠款记录 (表 T_ARREARAGE, 欠款 %2)"_s.arg(
                money(onAccount), money(owed)));
    });
}

// A reversal takes its recharge's package coupons back with it, in its own transaction:
// the member must not keep what the money taken back paid for. Unused coupons go; one used,
// or held by a checkout, refuses the reversal (the checkout that used it is taken back
// first).
void takeBackRechargePackages(Store& s, const Applied& a)
{
    eachRow(a, u"T_SUPPLEMENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        QString reversed = text(d, r, u"F_UNSUPPLEMENTIID"_s);
        const QString number = text(d, r, u"F_UNSUPPLEMENTID"_s);
        if (reversed.isEmpty() && !number.isEmpty()) {
            QSqlQuery q =
                s.exec(u"SELECT F_ID FROM T_SUPPLEMENT WHERE F_AUTOID = ?"_s, {number.toInt()});
            if (q.next())
                reversed = q.value(0).toString().trimmed();
        }
        if (reversed.isEmpty())
            return;
        const QString remark = u"充值套票 "_s + reversed;
        QSqlQuery used = s.exec(u"SELECT F_ID FROM T_TICKET WHERE F_REMARK = ? AND "
                                u"(COALESCE(F_STATE, 0) <> 0 OR (F_CHECKOUTID IS NOT NULL AND "
                                u"F_CHECKOUTID <> '')) ORDER BY F_ID"_s,
                                {remark});
        if (used.next())
            throw EDatabaseError(u"该充值赠送的套票券【%1】已经使用，不能反充值！"_s.arg(
                used.value(0).toString().trimmed()));
        s.exec(u"DELETE FROM T_TICKET WHERE F_REMARK = ?"_s, {remark});
    });
}

// The operation id a set carries: its first new row's text id or row number of the table (the
// recharge, the debt, the count purchase), which the station took once for it.
QString newRowId(const QList<DeltaSave::ChangeSetRow>& aRows, const QString& aTable)
{
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.compare(aTable, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        if (!d)
            continue;
        for (int r = 0; r < d->recordCount(); ++r) {
            if (d->status(r) != Status::Inserted)
                continue;
            const QString id = text(*d, r, u"F_ID"_s);
            return id.isEmpty() ? text(*d, r, u"F_AUTOID"_s) : id;
        }
    }
    return {};
}

bool reversalSetLetsPointsFall(ServerContext& ctx, const QList<DeltaSave::ChangeSetRow>& aRows)
{
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.compare(u"T_SUPPLEMENT"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        for (int r = 0; d && r < d->recordCount(); ++r)
            if (d->status(r) == Status::Inserted &&
                !(text(*d, r, u"F_UNSUPPLEMENTIID"_s).isEmpty() &&
                  text(*d, r, u"F_UNSUPPLEMENTID"_s).isEmpty()))
                return reversalPointsSetting(ctx.store, ctx.actor().shopId,
                                             text(*d, r, u"F_SHOPID"_s)) == u"2"_s;
    }
    return false;
}

void SupplementSaveByAllDelta(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                              QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    if (!readSchemaRows(aAllData, rows, oErrorCount, oMessage))
        return;
    MoneySave::Options o;
    o.operationKind = u"TSupplementRule.SaveByAllDelta"_s;
    o.operationId = newRowId(rows, u"T_SUPPLEMENT"_s);
    // Points below zero only for a reversal under the setting that lets them fall; the
    // reversal's figures hold them to exactly the recharge's points.
    o.negativePoints = reversalSetLetsPointsFall(ctx, rows);
    o.check = [&ctx](Store& s, const Applied& a) {
        checkRecharges(s, a);
        requireRechargePayTypes(s, a);
        checkRechargeFigures(ctx, s, a);
        issueRechargePackages(ctx, s, a);
        takeBackRechargePackages(s, a);
    };
    answer(MoneySave::save(ctx.store, rows, o), oErrorCount, oMessage);
}

// The first new row's F_AUTOID of a table of the set.
QString newAutoId(const QList<DeltaSave::ChangeSetRow>& aRows, const QString& aTable)
{
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.compare(aTable, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        for (int r = 0; d && r < d->recordCount(); ++r)
            if (d->status(r) == Status::Inserted)
                return text(*d, r, u"F_AUTOID"_s);
    }
    return {};
}

// The batch: new members with their first recharge, each opening balance with its
// balance-log row like any other raise. The operation id is the batch's first recharge
// (else its first member's automatic id), both taken once by the station and sent again
// unchanged on a retry, which is then answered done.
void BatchSaveByAllDelta(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                         QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    if (!readSchemaRows(aAllData, rows, oErrorCount, oMessage))
        return;
    MoneySave::Options o;
    o.operationKind = u"TBatchMemberSupplementRule.SaveByAllDelta"_s;
    o.operationId = newRowId(rows, u"T_SUPPLEMENT"_s);
    if (o.operationId.isEmpty())
        o.operationId = newAutoId(rows, u"T_CLIENT"_s);
    o.check = checkRecharges;
    answer(MoneySave::save(ctx.store, rows, o), oErrorCount, oMessage);
}

// Card changes -------------------------------------------------------------------------

// The log row of a card change set: its number (the operation id), the cards it names and
// the amount moved.
struct CardChange
{
    QString id, oldCard, newCard;
    Currency moved;
};

CardChange cardChangeOf(const QList<DeltaSave::ChangeSetRow>& aRows)
{
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.compare(u"T_CARDCHANGELOG"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        for (int r = 0; d && r < d->recordCount(); ++r)
            if (d->status(r) == Status::Inserted)
                return {text(*d, r, u"F_AUTOID"_s), text(*d, r, u"F_CLIENTID"_s),
                        text(*d, r, u"F_NEWCLIENTID"_s), amount(*d, r, u"F_MONEY"_s)};
    }
    return {};
}

// The guarded member values a card change moves between the two cards.
const QStringList& cardChangeColumns()
{
    static const QStringList columns = {u"F_CANCOSTMONEY"_s, u"F_PRESENTMONEY"_s, u"F_INTEGRAL"_s,
                                        u"F_CREDITMONEY"_s, u"F_ARREARAGEMONEY"_s};
    return columns;
}

// A card change only moves values from the old card to the new one: no other member
// changes, and for every guarded value the sum over both cards stays as it was (what the
// old card gives the new one takes, no more, no less).
void checkCardChangeSums(const CardChange& aChange, const Applied& a)
{
    if (aChange.id.isEmpty() || aChange.oldCard.isEmpty() || aChange.newCard.isEmpty())
        throw EDatabaseError(u"换卡/转卡记录缺少序号、原卡号或新卡号"_s);
    if (aChange.oldCard == aChange.newCard)
        throw EDatabaseError(u"卡号不能相同,请检查!"_s);
    for (const BalanceChange& c : a.changes)
        if (c.table == u"T_CLIENT"_s && c.key != aChange.oldCard && c.key != aChange.newCard)
            throw EDatabaseError(u"换卡/转卡只能修改原卡和新卡的余额: "_s + c.key);
    for (const QString& column : cardChangeColumns()) {
        const Currency given = Currency() - changeOf(a, u"T_CLIENT"_s, column, aChange.oldCard);
        const Currency taken = changeOf(a, u"T_CLIENT"_s, column, aChange.newCard);
        if (given != taken)
            throw EDatabaseError(u"换卡/转卡金额不符 (%1): 转出 %2, 转入 %3"_s.arg(
                column, money(given), money(taken)));
    }
    const Currency moved = changeOf(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, aChange.newCard);
    if (moved != aChange.moved)
        throw EDatabaseError(
            u"换卡/转卡金额不符: 记录 %1, 转入 %2"_s.arg(money(aChange.moved), money(moved)));
}

// The counts of time and count cards, per table, member and goods item, as stored.
using CountTotals = QMap<QString, Currency>;

const QStringList& countTables()
{
    static const QStringList tables = {u"T_MEMBERBYTIME"_s, u"T_MEMBERAMOUNT"_s};
    return tables;
}

QString countTableOf(const QString& aTable)
{
    for (const QString& t : countTables())
        if (t.compare(aTable, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

CountTotals storedCounts(Store& s, const QSet<QString>& aMembers)
{
    CountTotals totals;
    for (const QString& table : countTables())
        for (const QString& member : aMembers) {
            QSqlQuery q = s.exec(
                u"SELECT F_GOODSID, F_AMOUNT FROM %1 WHERE F_MEMBERID = ?"_s.arg(table), {member});
            while (q.next())
                totals[table + u'\t' + member + u'\t' + q.value(0).toString().trimmed()] +=
                    s.driver().readMoney(q.value(1)).value_or(Currency());
        }
    return totals;
}

// Every member whose time or count cards the set touches: those its rows name, before and
// after, and the stored owners of the rows it edits or deletes.
QSet<QString> countMembers(Store& s, const QList<MoneySave::AppliedDelta>& aDeltas)
{
    QSet<QString> members;
    for (const MoneySave::AppliedDelta& d : aDeltas) {
        const QString table = countTableOf(d.table);
        if (table.isEmpty() || !d.delta)
            continue;
        DeltaSave::forEachChange(*d.delta, [&](Status, int r, int original) {
            for (const int at : {r, original}) {
                if (at < 0)
                    continue;
                if (const QString m = text(*d.delta, at, u"F_MEMBERID"_s); !m.isEmpty())
                    members << m;
                const QString key = text(*d.delta, at, u"F_AUTOID"_s);
                if (!key.isEmpty())
                    if (const QString m = MemberReads::firstText(
                            s, u"SELECT F_MEMBERID FROM %1 WHERE F_AUTOID = ?"_s.arg(table),
                            {key.toInt()});
                        !m.trimmed().isEmpty())
                        members << m.trimmed();
            }
        });
    }
    return members;
}

// Stores the card change's deltas and refuses a set that makes or loses counts: over the two
// cards the counts of every goods item stay as they were (what the old card gives the new
// one takes), and no other member's counts change. The counts are the stored rows' before
// and after, so a row deleted or added anywhere in the set counts.
void applyCardChange(const CardChange& aChange, Store& s,
                     const QList<MoneySave::AppliedDelta>& aDeltas)
{
    QSet<QString> members = countMembers(s, aDeltas);
    members << aChange.oldCard << aChange.newCard;
    const CountTotals before = storedCounts(s, members);
    for (const MoneySave::AppliedDelta& d : aDeltas)
        DeltaSave::applyDelta(s, d.table, *d.delta);
    const CountTotals after = storedCounts(s, members);
    // Per table and goods item, the two cards together; per member for anyone else.
    const auto sums = [&](const CountTotals& totals) {
        CountTotals out;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
            QStringList parts = it.key().split(u'\t');
            if (parts[1] == aChange.oldCard || parts[1] == aChange.newCard)
                parts[1] = QString();
            out[parts.join(u'\t')] += it.value();
        }
        return out;
    };
    const CountTotals was = sums(before);
    const CountTotals is = sums(after);
    QSet<QString> keys;
    for (const CountTotals* t : {&was, &is})
        for (auto it = t->cbegin(); it != t->cend(); ++it)
            keys << it.key();
    for (const QString& key : keys) {
        const Currency from = was.value(key);
        const Currency to = is.value(key);
        if (from == to)
            continue;
        const QStringList parts = key.split(u'\t');
        if (!parts[1].isEmpty())
            throw EDatabaseError(u"换卡/转卡只能修改原卡和新卡的次数: "_s + parts[1]);
        throw EDatabaseError(u"换卡/转卡次数不符 (%1 %2): 原有 %3, 现有 %4"_s.arg(
            parts[0], parts[2], from.toString(), to.toString()));
    }
}

// The log row's balances are the server's: the old card before, the new card after.
void storeCardChangeFigures(Store& s, const CardChange& aChange, const Applied& a)
{
    const QString sql = u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s;
    const Currency oldAfter = storedMoney(s, sql, {aChange.oldCard});
    const Currency newAfter = storedMoney(s, sql, {aChange.newCard});
    const Currency oldBefore =
        oldAfter - changeOf(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, aChange.oldCard);
    s.exec(u"UPDATE T_CARDCHANGELOG SET F_OLDCANCOSTMONEY = ?, F_CLIENTCANCOSTMONEY = ? "
           u"WHERE F_AUTOID = ?"_s,
           {s.driver().moneyValue(oldBefore), s.driver().moneyValue(newAfter), aChange.id.toInt()});
}

// A member's shop as stored; empty when he has none or is unknown.
QString memberShop(Store& s, const QString& aMember)
{
    return MemberReads::firstText(s, u"SELECT F_SHOPID FROM T_CLIENT WHERE F_ID = ?"_s, {aMember})
        .trimmed();
}

// The rights a card change of another shop's member needs, beyond the method's own:
// 267 to replace the card of a member who is not of the acting user's shop (one without a
// shop counts as another shop's), 143 to transfer between members of two shops. A user of
// every shop replaces any card.
void checkCardChangeShops(ServerContext& ctx, const CardChange& aChange, bool aReplacement)
{
    if (aReplacement) {
        const QString here = ctx.actor().shopId.trimmed();
        if (!here.isEmpty() && memberShop(ctx.store, aChange.oldCard) != here &&
            !holdsOrTakesRight(ctx, 267))
            throw EAccessDenied(u"对不起!您没有对其它店会员换卡的权限，请检查!"_s);
        return;
    }
    if (memberShop(ctx.store, aChange.oldCard) != memberShop(ctx.store, aChange.newCard) &&
        !holdsOrTakesRight(ctx, 143))
        throw EAccessDenied(u"对不起!您没有对其它店会员转卡的权限，请检查!"_s);
}

// Reads the set and its log row and checks the shops' rights; false, with the error
// counted and said, when the set is refused before it is stored.
bool readCardChange(ServerContext& ctx, const OleVariant& aAllData, bool aReplacement,
                    QList<DeltaSave::ChangeSetRow>& oRows, CardChange& oChange, int& oErrorCount,
                    QString& oMessage)
{
    if (!readSchemaRows(aAllData, oRows, oErrorCount, oMessage))
        return false;
    oChange = cardChangeOf(oRows);
    // A repeat of a stored change is answered done by the money routine, rights or not.
    const QString kind =
        aReplacement ? u"TCardChangeRule.SaveAndModifyClient"_s : u"TCardChangeRule.Save"_s;
    if (!oChange.id.isEmpty() && MoneySave::isDone(ctx.store, kind, oChange.id))
        return true;
    try {
        checkCardChangeShops(ctx, oChange, aReplacement);
        return true;
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return false;
    }
}

// A transfer: money, points and timed items from one existing card to another.
void CardChangeSave(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                    QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    CardChange change;
    if (!readCardChange(ctx, aAllData, false, rows, change, oErrorCount, oMessage))
        return;
    // A transfer moves money from the old card to the new one, never back.
    if (change.moved < Currency() &&
        !MoneySave::isDone(ctx.store, u"TCardChangeRule.Save"_s, change.id)) {
        oErrorCount = 1;
        oMessage = u"转入金额必须大于0"_s;
        return;
    }
    MoneySave::Options o;
    o.operationKind = u"TCardChangeRule.Save"_s;
    o.operationId = change.id;
    o.applyDeltas = [change](Store& s, const QList<MoneySave::AppliedDelta>& d) {
        applyCardChange(change, s, d);
    };
    o.check = [change](Store& s, const Applied& a) {
        checkCardChangeSums(change, a);
        storeCardChangeFigures(s, change, a);
    };
    answer(MoneySave::save(ctx.store, rows, o), oErrorCount, oMessage);
}

// A replacement: the old card gives the amount, its points, arrears and credit to a new
// member row under the new number; the timed items and count cards follow the card, the
// history stays with the old number. Rules: docs/server/members.md.
void SaveAndModifyClient(ServerContext& ctx, const OleVariant& aAllData,
                         const QString& aUpdateOldID, const QString& aUpdateNewId, int& oErrorCount,
                         QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    CardChange change;
    if (!readCardChange(ctx, aAllData, true, rows, change, oErrorCount, oMessage))
        return;
    MoneySave::Options o;
    o.operationKind = u"TCardChangeRule.SaveAndModifyClient"_s;
    o.operationId = change.id;
    const QString oldId = aUpdateOldID.trimmed();
    const QString newId = aUpdateNewId.trimmed();
    o.applyDeltas = [change](Store& s, const QList<MoneySave::AppliedDelta>& d) {
        applyCardChange(change, s, d);
    };
    o.check = [change, oldId, newId](Store& s, const Applied& a) {
        if (oldId != change.oldCard || newId != change.newCard)
            throw EDatabaseError(u"换卡的卡号与换卡记录不符: %1 -> %2"_s.arg(oldId, newId));
        bool created = false;
        eachRow(a, u"T_CLIENT"_s, Status::Inserted, [&](const DataPacket& d, int r) {
            if (text(d, r, u"F_ID"_s) != newId)
                throw EDatabaseError(u"换卡只能新增新卡号的会员: "_s + text(d, r, u"F_ID"_s));
            created = true;
        });
        if (!created)
            throw EDatabaseError(u"换卡缺少新卡号的会员: "_s + newId);
        checkCardChangeSums(change, a);
        // No station reads the card password, so the new card's comes from the old one here.
        s.exec(u"UPDATE T_CLIENT SET F_PASSWORD = (SELECT o.F_PASSWORD FROM T_CLIENT o WHERE "
               u"o.F_ID = ?) WHERE F_ID = ?"_s,
               {oldId, newId});
        for (const QString& table : {u"T_MEMBERBYTIME"_s, u"T_MEMBERAMOUNT"_s})
            if (s.hasColumn(table, u"F_MEMBERID"_s))
                s.exec(u"UPDATE %1 SET F_MEMBERID = ? WHERE F_MEMBERID = ?"_s.arg(table),
                       {newId, oldId});
        storeCardChangeFigures(s, change, a);
    };
    answer(MoneySave::save(ctx.store, rows, o), oErrorCount, oMessage);
}

// Debts --------------------------------------------------------------------------------

const QString kPaidOff = u"已还清"_s;
const QString kOpenDebt = u"未还清"_s;

// A debt's state follows from its stored repayments: settled once they cover it. The server
// marks it, whatever the station sent.
void markDebtState(Store& s, const QString& aDebtID)
{
    const Currency owed = storedMoney(
        s, u"SELECT F_MONEY FROM T_ARREARAGE WHERE F_ID = ? AND F_TYPE = ?"_s, {aDebtID, kDebt});
    const Currency back =
        storedMoney(s,
                    u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? AND F_BACKID = ?"_s.arg(
                        s.driver().moneySum(u"F_MONEY"_s)),
                    {kRepayment, aDebtID});
    if (back > owed)
        throw EDatabaseError(
            u"还款数不能大于欠款数！ (欠款 %1, 还款 %2)"_s.arg(money(owed), money(back)));
    s.exec(u"UPDATE T_ARREARAGE SET F_STATE = ? WHERE F_ID = ? AND F_TYPE = ?"_s,
           {back < owed ? kOpenDebt : kPaidOff, aDebtID, kDebt});
}

// What a debt set may hold: one new debt or repayment, the stored debt a repayment repays
// (its state only), and the member's arrears changed by exactly the new rows: a debt raises
// them by its amount, a repayment lowers them by its own. Nothing else of a member moves.
void checkDebts(Store& s, const Applied& a)
{
    QHash<QString, Currency> arrears; // member -> what the new rows change
    QSet<QString> repaidDebts;
    eachRow(a, u"T_ARREARAGE"_s, Status::Inserted, [&](const DataPacket& d, int r) {
        const QString type = text(d, r, u"F_TYPE"_s);
        const QString member = text(d, r, u"F_CLIENTID"_s);
        const Currency sum = amount(d, r, u"F_MONEY"_s);
        if (member.isEmpty())
            throw EDatabaseError(u"卡号不能为空！"_s);
        if (type == kDebt) {
            if (sum <= Currency())
                throw EDatabaseError(u"欠款金额不能为 0 ,请输入欠款金额！"_s);
            const int on = field(d, u"F_DATE"_s);
            const int due = field(d, u"F_BACKDATE"_s);
            if (on >= 0 && due >= 0 && !d.isNull(r, on) && !d.isNull(r, due) &&
                d.value(r, on).toDateTime() > d.value(r, due).toDateTime())
                throw EDatabaseError(u"还款日期不能早于日期！"_s);
            arrears[member] += sum;
            s.exec(u"UPDATE T_ARREARAGE SET F_STATE = ? WHERE F_ID = ?"_s,
                   {kOpenDebt, text(d, r, u"F_ID"_s)});
        } else if (type == kRepayment) {
            if (sum < Currency())
                throw EDatabaseError(u"还款金额不能为负数"_s);
            const QString debt = text(d, r, u"F_BACKID"_s);
            QSqlQuery q =
                s.exec(u"SELECT F_CLIENTID FROM T_ARREARAGE WHERE F_ID = ? AND F_TYPE = ?"_s,
                       {debt, kDebt});
            if (!q.next() || q.value(0).toString().trimmed() != member)
                throw EDatabaseError(u"还款对应的欠款不存在: "_s + debt.left(20));
            arrears[member] -= sum;
            repaidDebts.insert(debt);
        } else {
            throw EDatabaseError(u"欠还款类型错误: "_s + type.left(10));
        }
    });
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (!d.delta)
            continue;
        const bool debts = d.table.compare(u"T_ARREARAGE"_s, Qt::CaseInsensitive) == 0;
        const bool members = d.table.compare(u"T_CLIENT"_s, Qt::CaseInsensitive) == 0;
        if (!debts && !members)
            throw EDatabaseError(u"欠还款保存不能修改表 "_s + d.table);
        for (int r = 0; r < d.delta->recordCount(); ++r) {
            const Status st = d.delta->status(r);
            if (st == Status::Original || st == Status::Unmodified || st == Status::Dropped ||
                (debts && st == Status::Inserted))
                continue;
            if (st != Status::Modified)
                throw EDatabaseError(u"欠还款保存不能新增或删除 "_s + d.table);
            // A stored debt changes only in its state, and only when the set repays it.
            for (int f = 0; debts && f < d.delta->fieldCount(); ++f) {
                const QString name = d.delta->fields()[size_t(f)].Name;
                if (d.delta->cellState(r, f) != dataset::CellState::Unassigned &&
                    name.compare(u"F_STATE"_s, Qt::CaseInsensitive) != 0 &&
                    name.compare(u"F_ID"_s, Qt::CaseInsensitive) != 0)
                    throw EDatabaseError(u"欠还款保存只能修改原欠款的状态"_s);
            }
        }
    }
    for (const BalanceChange& c : a.changes) {
        if (c.table != u"T_CLIENT"_s)
            continue;
        if (c.column.compare(u"F_ARREARAGEMONEY"_s, Qt::CaseInsensitive) != 0)
            throw EDatabaseError(u"欠还款不能修改会员的余额: "_s + c.key);
        if (!arrears.contains(c.key))
            throw EDatabaseError(u"欠还款不能修改其他会员的欠款: "_s + c.key);
    }
    for (auto it = arrears.cbegin(); it != arrears.cend(); ++it) {
        const Currency changed = changeOf(a, u"T_CLIENT"_s, u"F_ARREARAGEMONEY"_s, it.key());
        if (changed != it.value())
            throw EDatabaseError(
                u"会员欠款变动 %1 与欠还款金额 %2 不符"_s.arg(money(changed), money(it.value())));
    }
    for (const QString& debt : std::as_const(repaidDebts))
        markDebtState(s, debt);
}

void ArrearageSave(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                   QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows;
    if (!readSchemaRows(aAllData, rows, oErrorCount, oMessage))
        return;
    MoneySave::Options o;
    o.operationKind = u"TArrearageRule.Save"_s;
    o.operationId = newRowId(rows, u"T_ARREARAGE"_s);
    if (o.operationId.isEmpty()) {
        oErrorCount = 1;
        oMessage = u"没有新的欠还款记录"_s;
        return;
    }
    o.check = checkDebts;
    answer(MoneySave::save(ctx.store, rows, o), oErrorCount, oMessage);
}

// Deleting a debt takes its open part off the member's debt; deleting a repayment puts
// its amount back on and reopens its debt. The server works the correction out from the
// stored rows and refuses a station's figure that differs.
bool ArrearageDeleteByAutoID(ServerContext& ctx, const QString& aAutoID, const QString& aID,
                             Currency arrearageMoney, QString& oMessage)
{
    Store& s = ctx.store;
    Currency correction;
    OleVariant rowDelta;
    OleVariant memberDelta;
    MoneySave::Options o;
    o.operationKind = u"TArrearageRule.DeleteByAutoID"_s;
    o.operationId = aAutoID.trimmed();
    try {
        // The row is gone once the first attempt stored: a repeat is done.
        if (MoneySave::isDone(s, o.operationKind, o.operationId)) {
            oMessage.clear();
            return true;
        }
        QSqlQuery q = s.exec(
            u"SELECT F_TYPE, F_MONEY, F_CLIENTID, F_BACKID FROM T_ARREARAGE WHERE F_ID = ?"_s,
            {aAutoID.trimmed()});
        if (!q.next())
            throw EDatabaseError(u"欠款记录不存在: "_s + aAutoID.left(20));
        const QString type = q.value(0).toString();
        const Currency amountOf = s.driver().readMoney(q.value(1)).value_or(Currency());
        if (q.value(2).toString() != aID.trimmed())
            throw EDatabaseError(u"欠款记录不属于会员 "_s + aID.left(20));
        if (type == kRepayment) {
            correction = Currency() - amountOf;
            // The debt it repaid is open again in the same transaction as the deletion.
            const QString debt = q.value(3).toString().trimmed();
            if (!debt.isEmpty())
                o.check = [debt](Store& st, const Applied&) { markDebtState(st, debt); };
        } else {
            correction =
                amountOf - storedMoney(s,
                                       u"SELECT %1 FROM T_ARREARAGE WHERE F_TYPE = ? "
                                       u"AND F_BACKID = ?"_s.arg(s.driver().moneySum(u"F_MONEY"_s)),
                                       {kRepayment, aAutoID.trimmed()});
            if (!storedMoney(s, u"SELECT COUNT(*) FROM T_ARREARAGE WHERE F_BACKID = ?"_s,
                             {aAutoID.trimmed()})
                     .isZero())
                throw EDatabaseError(u"该欠款已有还款记录, 请先删除还款"_s);
        }
        if (correction != arrearageMoney)
            throw EDatabaseError(u"欠款修正金额不符: 应为 %1, 收到 %2"_s.arg(
                money(correction), money(arrearageMoney)));
        rowDelta =
            MemberWrites::edited(s, u"T_ARREARAGE"_s, serverTableFields(u"T_ARREARAGE"_s),
                                 u"F_ID = ?"_s, {aAutoID.trimmed()}, [](TClientDataSet& rows) {
                                     rows.First();
                                     rows.Delete();
                                 });
        memberDelta = MemberWrites::edited(
            s, u"T_CLIENT"_s, MemberWrites::memberFields({u"F_ID"_s, u"F_ARREARAGEMONEY"_s}),
            u"F_ID = ?"_s, {aID.trimmed()}, [&](TClientDataSet& rows) {
                if (rows.IsEmpty() || correction.isZero())
                    return;
                TField* debt = rows.FieldByName(u"F_ARREARAGEMONEY");
                rows.Edit();
                debt->SetAsCurrency(debt->AsCurrency() - correction);
                rows.Post();
            });
    } catch (const std::exception& e) {
        oMessage = RuleTransaction::words(e);
        return false;
    }
    return answer(
        MoneySave::save(s, {{u"T_ARREARAGE"_s, rowDelta}, {u"T_CLIENT"_s, memberDelta}}, o),
        oMessage);
}

// Points ------------------------------------------------------------------------------

// The members' points changed on the server's side: the rows read, changed and stored
// through the money routine like a station's.
bool changePoints(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds,
                  const std::function<Currency(Currency)>& aNew, bool aNeedsMember,
                  QString& oMessage, const MoneySave::Options& aOptions = {})
{
    OleVariant delta;
    try {
        bool found = false;
        delta = MemberWrites::edited(ctx.store, u"T_CLIENT"_s,
                                     MemberWrites::memberFields({u"F_ID"_s, u"F_INTEGRAL"_s}),
                                     aWhere, aBinds, [&](TClientDataSet& rows) {
                                         for (rows.First(); !rows.Eof(); rows.Next()) {
                                             found = true;
                                             TField* points = rows.FieldByName(u"F_INTEGRAL");
                                             const Currency next = aNew(points->AsCurrency());
                                             if (next == points->AsCurrency())
                                                 continue;
                                             rows.Edit();
                                             points->SetAsCurrency(next);
                                             rows.Post();
                                         }
                                     });
        if (aNeedsMember && !found)
            throw EDatabaseError(u"会员卡号不存在"_s);
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return false;
    }
    return answer(MoneySave::save(ctx.store, {{u"T_CLIENT"_s, delta}}, aOptions), oMessage);
}

// The right a raise of money, points or counts needs when no payment stands behind it (a
// correction of the balance to the card's, counts given back): the recharge reversal's.
constexpr int kRaiseWithoutPaymentRight = 19;
// The points exchange window's right, which points added by hand need.
constexpr int kPointsByHandRight = 29;

// Whether the points are what a stored checkout gave the member as its introducer, the
// checkout's id being the operation's.
bool introducerPointsOf(Store& s, const QString& aCheckoutID, const QString& aMember,
                        Currency aPoints)
{
    QSqlQuery q = s.exec(u"SELECT F_INTRODUCERINTEGRAL FROM T_CHECKOUT WHERE F_ID = ? AND "
                         u"F_INTRODUCERID = ?"_s,
                         {aCheckoutID, aMember});
    return q.next() && s.driver().readMoney(q.value(0)).value_or(Currency()) == aPoints;
}

// Points added by the caller's operation: without its id a retry after a lost answer would add
// them twice, so none is refused; a repeat of a stored one adds nothing. Points a stored
// checkout gave the member as introducer (its id the operation's) come with the checkout's
// right; any others are added by hand: with the points right and at most the server's
// [Points] MaxByHand a call.
bool AddIntegral(ServerContext& ctx, const QString& aClientID, Currency aIntegral,
                 const QString& aOperationID, QString& oMessage)
{
    MoneySave::Options o;
    o.operationKind = u"TClientRule.AddIntegral"_s;
    o.operationId = aOperationID.trimmed();
    if (o.operationId.isEmpty()) {
        oMessage = u"没有操作编号, 不能增加积分"_s;
        return false;
    }
    if (MoneySave::isDone(ctx.store, o.operationKind, o.operationId)) {
        oMessage.clear();
        return true;
    }
    if (aIntegral > Currency() &&
        !introducerPointsOf(ctx.store, o.operationId, aClientID.trimmed(), aIntegral)) {
        if (aIntegral > Currency(ctx.pointsByHandLimit)) {
            oMessage = u"手工增加的积分一次不能超过 %1"_s.arg(ctx.pointsByHandLimit);
            return false;
        }
        if (!holdsOrTakesRight(ctx, kPointsByHandRight)) {
            oMessage =
                refusalText(ctx, rpcRightNamed(TIntegralChangeRule::Save, kPointsByHandRight));
            return false;
        }
    }
    return changePoints(
        ctx, u"F_ID = ?"_s, {aClientID.trimmed()},
        [aIntegral](Currency points) { return points + aIntegral; }, true, oMessage, o);
}

bool UpdateIntegralByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return changePoints(
        ctx, u"F_ID = ?"_s, {aID.trimmed()}, [](Currency) { return Currency(); }, true, oMessage);
}

bool UpdateAllIntegral(ServerContext& ctx, const QString& aShopID, QString& oMessage)
{
    QVariantList binds;
    QString where;
    try {
        where = ShopWrites::shopsToChange(ctx, TClientRule::UpdateAllIntegral, aShopID)
                    .condition(u"F_SHOPID"_s, binds);
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return false;
    }
    return changePoints(
        ctx, where, binds, [](Currency) { return Currency(); }, false, oMessage);
}

// A raise no payment stands behind: the acting user's right to take a recharge back, or a
// one-time grant of it; refused in the right check's words.
void requireRaiseRight(ServerContext& ctx, const RpcMethodInfo& aMethod)
{
    if (!holdsOrTakesRight(ctx, kRaiseWithoutPaymentRight))
        throw EAccessDenied(refusalText(ctx, rpcRightNamed(aMethod, kRaiseWithoutPaymentRight)));
}

// The checkout's time cards: counts taken off (and a card deleted once used up) with the
// checkout's right; counts given back or a new card with counts come with no purchase, so
// they need the manager's right; a card never moves to another member or item.
bool SaveMemberByTime(ServerContext& ctx, const OleVariant& aDelta, QString& oMessage)
{
    MoneySave::Options o;
    o.check = [&ctx](Store&, const Applied& a) {
        for (const MoneySave::AppliedDelta& d : a.deltas) {
            const DataPacket& p = *d.delta;
            DeltaSave::forEachChange(p, [&](Status st, int r, int original) {
                if (st != Status::Modified || original < 0)
                    return;
                for (const QString& name : {u"F_MEMBERID"_s, u"F_GOODSID"_s}) {
                    const int f = field(p, name);
                    if (f >= 0 && p.cellState(r, f) != DataPacket::CellState::Unassigned &&
                        text(p, r, name) != text(p, original, name))
                        throw EDatabaseError(
                            u"次卡项目不能改为其他会员或项目 (表 T_MEMBERBYTIME 字段 %1)"_s.arg(
                                name));
                }
            });
        }
        for (const BalanceChange& c : a.changes)
            if (c.newValue > c.oldValue) {
                requireRaiseRight(ctx, TClientRule::SaveMemberByTime);
                return;
            }
    };
    return answer(MoneySave::save(ctx.store, {{u"T_MEMBERBYTIME"_s, aDelta}}, o), oMessage);
}

// A member's balance and points set from what his card holds ("卡->电脑") with its log row:
// a lowering with the checkout's right, a raise (money on the card the server never took)
// with the manager's right or a one-time grant of it. Gift money, credit and debts move
// only through their own saves.
bool SaveClientAndMoneyLog(ServerContext& ctx, const OleVariant& pvClientDelta,
                           const OleVariant& pvMoneyLogDelta, QString& oMessage)
{
    QList<DeltaSave::ChangeSetRow> rows{{u"T_CLIENT"_s, pvClientDelta},
                                        {u"T_MONEYLOG"_s, pvMoneyLogDelta}};
    // The log row's id is the correction's: a repeat moves nothing again.
    MoneySave::Options o;
    o.operationKind = u"TClientRule.SaveClientAndMoneyLog"_s;
    try {
        o.operationId = newRowId(rows, u"T_MONEYLOG"_s);
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return false;
    }
    o.check = [&ctx](Store&, const Applied& a) {
        bool raised = false;
        for (const BalanceChange& c : a.changes) {
            if (c.column.compare(u"F_CANCOSTMONEY"_s, Qt::CaseInsensitive) != 0 &&
                c.column.compare(u"F_INTEGRAL"_s, Qt::CaseInsensitive) != 0)
                throw EDatabaseError(u"余额校正不能修改会员的 %1 (表 %2)"_s.arg(c.column, c.table));
            raised = raised || c.newValue > c.oldValue;
        }
        if (raised)
            requireRaiseRight(ctx, TClientRule::SaveClientAndMoneyLog);
    };
    return answer(MoneySave::save(ctx.store, rows, o), oMessage);
}

// Points exchanges ---------------------------------------------------------------------

const QString kGiftStockRemark = u"积分兑换礼品"_s;

struct PointsScheme
{
    Currency pointsPerYuan;
    Currency yuanPerPoint;
    bool whole = false;
};

PointsScheme pointsScheme(Store& s)
{
    PointsScheme p;
    p.pointsPerYuan = schemeAmount(s, u"F_INTEGRALTOMONEY"_s);
    p.yuanPerPoint = schemeAmount(s, u"F_INTEGRALMONEY"_s);
    QSqlQuery q = s.exec(u"SELECT F_INTEGRALMOD FROM T_INTEGRALPROJECT ORDER BY F_AUTOID"_s);
    p.whole = q.next() && q.value(0).toInt() != 0;
    return p;
}

// What one exchange row moves on its member: the points off (the points spent and, for
// stored value, the points its money would have earned) and the money credited, both
// computed here from the points and the stored scheme. A new exchange must state the money
// the scheme gives; a deleted one gives back the money it credited.
struct ExchangeMove
{
    QString member;
    QString autoId;
    QString mode;
    Currency points;
    Currency pointsOff;
    Currency money;
    bool storage = false;
};

ExchangeMove exchangeMove(const DataPacket& d, int r, const PointsScheme& aScheme, bool aNew)
{
    ExchangeMove m;
    m.member = text(d, r, u"F_CLIENTID"_s);
    m.autoId = text(d, r, u"F_AUTOID"_s);
    m.mode = text(d, r, u"F_CHANGEMODE"_s);
    m.points = amount(d, r, u"F_INTEGRAL"_s);
    m.pointsOff = m.points;
    m.storage = field(d, u"F_ISSTORAGE"_s) >= 0 && text(d, r, u"F_ISSTORAGE"_s) == u"1"_s;
    const Currency sent = amount(d, r, u"F_CHANGEMONEY"_s);
    if (aNew && m.points <= Currency())
        throw EDatabaseError(u"兑换的积分必须大于零"_s);
    if (m.mode != kPointsForMoney) {
        if (!sent.isZero())
            throw EDatabaseError(u"兑换礼品不能充值到会员余额"_s);
        return m;
    }
    const auto figures = StoredValueExchangeFigures(m.points, aScheme.pointsPerYuan,
                                                    aScheme.yuanPerPoint, aScheme.whole);
    if (aNew && !figures)
        throw EDatabaseError(u"积分方案的积分兑换现金或消费积分金额不大于零, 不能兑换充值"_s);
    // A deletion takes back the money the exchange credited, and the extra points by the
    // scheme of today (none when the scheme gives no figures any more).
    m.money = aNew ? figures->money : sent;
    if (figures)
        m.pointsOff = figures->pointsOff(m.points);
    if (aNew && sent != m.money)
        throw EDatabaseError(u"兑换充值的金额应为 %1 (积分 %2 按方案 %3 分兑 1 元), 收到 %4"_s.arg(
            money(m.money), money(m.points), money(aScheme.pointsPerYuan), money(sent)));
    return m;
}

QList<std::pair<ExchangeMove, int>> exchangeMoves(const OleVariant& aDelta,
                                                  const PointsScheme& aScheme)
{
    QList<std::pair<ExchangeMove, int>> moves; // the move and +1 new, -1 deleted
    const auto d = DeltaSave::packetIn(aDelta);
    if (!d)
        return moves;
    for (int r = 0; r < d->recordCount(); ++r) {
        const Status st = d->status(r);
        if (st == Status::Modified)
            throw EDatabaseError(u"已保存的积分兑换不能修改, 只能删除"_s);
        if (st == Status::Inserted || st == Status::Deleted)
            moves.append({exchangeMove(*d, r, aScheme, st == Status::Inserted),
                          st == Status::Inserted ? 1 : -1});
    }
    return moves;
}

// Words for what the money routine would refuse only as a negative value: points not
// enough for an exchange, or the credited money spent before its deletion.
void requireExchangeCovered(Store& s, const QList<std::pair<ExchangeMove, int>>& aMoves)
{
    for (const auto& [m, sign] : aMoves) {
        QSqlQuery q =
            s.exec(u"SELECT F_INTEGRAL, F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {m.member});
        if (!q.next())
            throw EDatabaseError(u"该会员记录不存在，请检查！"_s);
        const Currency points = s.driver().readMoney(q.value(0)).value_or(Currency());
        const Currency balance = s.driver().readMoney(q.value(1)).value_or(Currency());
        if (sign > 0 && points < m.pointsOff)
            throw EDatabaseError(u"会员积分不足: 兑换需要 %1 积分, 会员只有 %2 积分"_s.arg(
                money(m.pointsOff), money(points)));
        if (sign < 0 && balance < m.money)
            throw EDatabaseError(
                u"兑换充值的 %1 元已被使用, 会员余额只有 %2 元, 不能删除该兑换记录"_s.arg(
                    money(m.money), money(balance)));
    }
}

// The gifts' stock rows of a set must be the stock-out lines of the exchanges in it (their
// F_ID the exchange's number, made by an exchange), and the stock rows must move exactly
// what those lines move.
QList<StockStore::Part> giftStockParts(const OleVariant& aStockChangeSet,
                                       const QList<std::pair<ExchangeMove, int>>& aMoves,
                                       StockStore::Expected& oExpected)
{
    QList<StockStore::Part> parts;
    if (aStockChangeSet.isNull())
        return parts;
    QSet<QString> ids;
    for (const auto& [m, sign] : aMoves)
        if (m.mode == kPointsForGifts)
            ids.insert(m.autoId);
    for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aStockChangeSet)) {
        parts.append({row.table, row.delta});
        if (row.table.trimmed().compare(u"T_TAKEOUTDETAIL"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        if (!d)
            continue;
        for (int r = 0; r < d->recordCount(); ++r) {
            const Status st = d->status(r);
            if (st == Status::Modified)
                throw EDatabaseError(u"积分兑换的出库记录不能修改"_s);
            if (st != Status::Inserted && st != Status::Deleted)
                continue;
            if (!ids.contains(text(*d, r, u"F_ID"_s)) ||
                !text(*d, r, u"F_REMARK"_s).contains(kGiftStockRemark))
                throw EDatabaseError(
                    u"出库记录 %1 不是本次兑换礼品的出库"_s.arg(text(*d, r, u"F_ID"_s)));
        }
        StockStore::expectLines(oExpected, row.delta, u"F_DEPOTID"_s, u"F_SHOPID"_s, {}, false);
    }
    return parts;
}

// A gift exchange out of stock costs what its gifts are worth: each stock-out line's count
// times the points its goods carry (set with the goods' big type). When the gifts carry
// points the exchange must spend exactly their sum; gifts without points leave the points
// typed at the desk.
void requireGiftPoints(Store& s, const QList<std::pair<ExchangeMove, int>>& aMoves,
                       const OleVariant& aStockChangeSet)
{
    if (aStockChangeSet.isNull())
        return;
    QMap<QString, Currency> worth; // exchange number -> points of its gifts
    for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aStockChangeSet)) {
        if (row.table.trimmed().compare(u"T_TAKEOUTDETAIL"_s, Qt::CaseInsensitive) != 0)
            continue;
        const auto d = DeltaSave::packetIn(row.delta);
        if (!d)
            continue;
        for (int r = 0; r < d->recordCount(); ++r) {
            if (d->status(r) != Status::Inserted)
                continue;
            QSqlQuery q = s.exec(u"SELECT F_INTEGRAL FROM V_GOODS WHERE F_ID = ?"_s,
                                 {text(*d, r, u"F_GOODSID"_s)});
            const Currency each =
                q.next() ? s.driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
            worth[text(*d, r, u"F_ID"_s)] += each * amount(*d, r, u"F_AMOUNT"_s);
        }
    }
    for (const auto& [m, sign] : aMoves) {
        if (sign < 0 || m.mode != kPointsForGifts)
            continue;
        const Currency gifts = worth.value(m.autoId);
        if (gifts > Currency() && gifts != m.points)
            throw EDatabaseError(
                u"兑换礼品的积分应为礼品积分合计 %1, 收到 %2"_s.arg(money(gifts), money(m.points)));
    }
}

// An exchange takes its points off the member (and credits the money of a stored-value
// exchange into the balance), and its gifts out of stock; deleting one gives all of it back.
// The member's changes must be exactly what the server computes from the points and the
// stored scheme; member, log row, exchange and stock stand or fall together. The exchange's
// number, taken once by the station, is the operation id: a retry stores nothing twice.
void IntegralChangeSave(ServerContext& ctx, const OleVariant& aIntegralChangeDelta,
                        const OleVariant& aClientDelta, const OleVariant& aMoneyLogDelta,
                        const OleVariant& aStockChangeSet, int& oErrorCount, QString& oMessage)
{
    MoneySave::Options o;
    try {
        const auto moves = exchangeMoves(aIntegralChangeDelta, pointsScheme(ctx.store));
        for (const auto& [m, sign] : moves)
            if (o.operationId.isEmpty() || sign > 0)
                o.operationId = sign > 0 ? m.autoId : u"删除"_s + m.autoId;
        if (moves.isEmpty() && !aStockChangeSet.isNull())
            throw EDatabaseError(u"没有积分兑换记录, 不能保存库存"_s);
        if (!MoneySave::isDone(ctx.store, u"TIntegralChangeRule.Save"_s, o.operationId))
            requireExchangeCovered(ctx.store, moves);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    o.operationKind = u"TIntegralChangeRule.Save"_s;
    o.check = [aIntegralChangeDelta, aStockChangeSet](Store& s, const Applied& a) {
        // The scheme as the transaction reads it: a change of it meanwhile counts.
        const auto moves = exchangeMoves(aIntegralChangeDelta, pointsScheme(s));
        requireGiftPoints(s, moves, aStockChangeSet);
        QMap<QString, std::pair<Currency, Currency>> expected; // points, money per member
        for (const auto& [m, sign] : moves) {
            auto& e = expected[m.member];
            e.first += sign > 0 ? Currency() - m.pointsOff : m.pointsOff;
            e.second += sign > 0 ? m.money : Currency() - m.money;
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const Currency points = changeOf(a, u"T_CLIENT"_s, u"F_INTEGRAL"_s, it.key());
            const Currency credited = changeOf(a, u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, it.key());
            if (points != it->first || credited != it->second)
                throw EDatabaseError(u"积分兑换与会员的积分或余额变化不符: 积分 %1/%2, 余额 "
                                     u"%3/%4"_s.arg(money(points), money(it->first),
                                                    money(credited), money(it->second)));
        }
        StockStore::Expected stock;
        const QList<StockStore::Part> parts = giftStockParts(aStockChangeSet, moves, stock);
        if (parts.isEmpty())
            return;
        const QList<StockStore::Move> applied = StockStore::applyChangeSet(
            s, parts, {u"T_TAKEOUTDETAIL"_s, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s});
        StockStore::requireMoves(stock, applied, u"F_OUT"_s);
    };
    answer(MoneySave::save(ctx.store,
                           {{u"T_INTEGRALCHANGE"_s, aIntegralChangeDelta},
                            {u"T_CLIENT"_s, aClientDelta},
                            {u"T_MONEYLOG"_s, aMoneyLogDelta}},
                           o),
           oErrorCount, oMessage);
}

// Time cards --------------------------------------------------------------------------

// A purchase adds its count to the member's count card for that service and worker, a
// consumption takes it off; deleting either does the opposite. The counts sent must change
// by exactly what the rows say, card by card (none sent is a change of nothing). A use of a
// card tied to no worker may name the worker who served: its count is that untied card's.
QString countKey(const DataPacket& d, int r)
{
    return text(d, r, u"F_MEMBERID"_s) + u'|' + text(d, r, u"F_GOODSID"_s) + u'|' +
           text(d, r, u"F_WORKERID"_s);
}

QString untiedKey(const QString& aKey)
{
    return aKey.left(aKey.lastIndexOf(u'|') + 1);
}

QMap<QString, Currency> expectedCounts(const OleVariant& aDelta, int aSign)
{
    QMap<QString, Currency> expected; // member|service|worker
    const auto d = DeltaSave::packetIn(aDelta);
    if (!d)
        return expected;
    for (int r = 0; r < d->recordCount(); ++r) {
        const Status st = d->status(r);
        if (st == Status::Modified)
            throw EDatabaseError(u"已保存的次卡记录不能修改, 只能删除"_s);
        if (st != Status::Inserted && st != Status::Deleted)
            continue;
        const Currency n = amount(*d, r, u"F_AMOUNT"_s);
        if (st == Status::Inserted && n <= Currency())
            throw EDatabaseError(u"次卡的次数必须大于零"_s);
        expected[countKey(*d, r)] += (st == Status::Inserted) == (aSign > 0) ? n : Currency() - n;
    }
    return expected;
}

void checkCounts(const Applied& a, const QString& aTable, int aSign)
{
    QMap<QString, Currency> expected;
    for (const MoneySave::AppliedDelta& d : a.deltas)
        if (d.table.compare(aTable, Qt::CaseInsensitive) == 0 && d.delta)
            for (auto [key, n] : expectedCounts(OleVariant(d.delta), aSign).asKeyValueRange())
                expected[key] += n;
    QMap<QString, Currency> sent;
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (d.table.compare(u"T_MEMBERAMOUNT"_s, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const DataPacket& p = *d.delta;
        int original = -1;
        for (int r = 0; r < p.recordCount(); ++r) {
            const Status s = p.status(r);
            if (s == Status::Original) {
                original = r;
                continue;
            }
            const int at = s == Status::Modified && p.originalOf(r) >= 0 ? p.originalOf(r)
                           : s == Status::Modified                       ? original
                                                                         : r;
            const QString key = countKey(p, at);
            if (s == Status::Inserted)
                sent[key] += amount(p, r, u"F_AMOUNT"_s);
            else if (s == Status::Deleted)
                sent[key] -= amount(p, r, u"F_AMOUNT"_s);
            else if (s == Status::Modified &&
                     p.cellState(r, field(p, u"F_AMOUNT"_s)) == DataPacket::CellState::Value)
                sent[key] += amount(p, r, u"F_AMOUNT"_s) - amount(p, at, u"F_AMOUNT"_s);
        }
    }
    // A use named a worker, its count moved on the member's untied card of the service.
    if (aTable == u"T_MEMBERCOST"_s) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QString untied = untiedKey(it.key());
            const Currency missing = *it - sent.value(it.key());
            if (untied == it.key() || missing.isZero() ||
                sent.value(untied) == expected.value(untied))
                continue;
            sent[it.key()] += missing;
            sent[untied] -= missing;
        }
    }
    QSet<QString> keys;
    for (const QString& k : expected.keys())
        keys.insert(k);
    for (const QString& k : sent.keys())
        keys.insert(k);
    for (const QString& k : std::as_const(keys))
        if (sent.value(k) != expected.value(k))
            throw EDatabaseError(u"次卡次数变化不符 (%1): 应为 %2, 收到 %3"_s.arg(
                k, money(expected.value(k)), money(sent.value(k))));
}

// Inside the transaction, after the set: a member's remaining counts of a service never
// exceed what he bought of it less what he used (a use given back twice, a purchase counted
// twice).
void requireCountsCovered(Store& s, const Applied& a)
{
    QSet<std::pair<QString, QString>> services;
    for (const MoneySave::AppliedDelta& d : a.deltas) {
        if (!d.delta)
            continue;
        for (int r = 0; r < d.delta->recordCount(); ++r)
            services.insert(
                {text(*d.delta, r, u"F_MEMBERID"_s), text(*d.delta, r, u"F_GOODSID"_s)});
    }
    for (const auto& [member, goods] : std::as_const(services)) {
        if (member.isEmpty())
            continue;
        const auto sum = [&](const QString& table) {
            return storedMoney(s,
                               u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM %1 WHERE F_MEMBERID = ? "
                               u"AND F_GOODSID = ?"_s.arg(table),
                               {member, goods});
        };
        const Currency left = sum(u"T_MEMBERAMOUNT"_s);
        const Currency bought = sum(u"T_SUPPLEMENTAMOUNT"_s) - sum(u"T_MEMBERCOST"_s);
        if (left > bought)
            throw EDatabaseError(u"会员 %1 项目 %2 的剩余次数 %3 超过购买减去消费的次数 %4, "
                                 u"不能保存"_s.arg(member, goods, money(left), money(bought)));
    }
}

// Words for what the money routine would refuse only as a negative count: a use beyond the
// count, a purchase deleted whose uses were consumed.
void requireCountsLeft(Store& s, const QString& aTable, const OleVariant& aDelta, int aSign)
{
    for (auto [key, change] : expectedCounts(aDelta, aSign).asKeyValueRange()) {
        if (change >= Currency())
            continue;
        const QStringList parts = key.split(u'|');
        QSqlQuery q = s.exec(u"SELECT COALESCE(SUM(F_AMOUNT), 0) FROM T_MEMBERAMOUNT WHERE "
                             u"F_MEMBERID = ? AND F_GOODSID = ? AND (COALESCE(F_WORKERID, '') = ? "
                             u"OR COALESCE(F_WORKERID, '') = '')"_s,
                             {parts[0], parts[1], parts[2]});
        const Currency left =
            q.next() ? s.driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
        if (left + change >= Currency())
            continue;
        if (aTable == u"T_MEMBERCOST"_s)
            throw EDatabaseError(u"您的次数已不足,请检查!"_s);
        throw EDatabaseError(u"该次卡已使用, 剩余 %1 次, 不能删除 %2 次的购买记录"_s.arg(
            money(left), money(Currency() - change)));
    }
}

// A count purchase or consumption: its rows checked by checkCounts, its new row's id the
// operation's (a deletion's: "删除" and the deleted row's number).
// A deletion needs the right of the records window's "删除(&D)" (aDeleteRight), beyond the
// method's own right to record.
void saveCounts(ServerContext& ctx, const QList<DeltaSave::ChangeSetRow>& aRows,
                const QString& aKind, int aSign, int aDeleteRight, int& oErrorCount,
                QString& oMessage)
{
    const QString table = aRows.first().table;
    MoneySave::Options o;
    o.check = [table, aSign](Store& s, const Applied& a) {
        checkCounts(a, table, aSign);
        requireCountsCovered(s, a);
    };
    o.operationKind = aKind;
    try {
        o.operationId = newRowId(aRows, table);
        if (o.operationId.isEmpty())
            if (const auto d = DeltaSave::packetIn(aRows.first().delta))
                for (int r = 0; r < d->recordCount() && o.operationId.isEmpty(); ++r)
                    if (d->status(r) == Status::Deleted)
                        o.operationId = u"删除"_s + text(*d, r, u"F_AUTOID"_s);
        if (o.operationId.startsWith(u"删除"_s) && !holdsOrTakesRight(ctx, aDeleteRight))
            throw EDatabaseError(u"您没有此操作的权限! (删除, 权限%1)"_s.arg(aDeleteRight));
        if (!MoneySave::isDone(ctx.store, aKind, o.operationId))
            requireCountsLeft(ctx.store, table, aRows.first().delta, aSign);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    answer(MoneySave::save(ctx.store, aRows, o), oErrorCount, oMessage);
}

void SupplementAmountSave(ServerContext& ctx, const OleVariant& aDelta,
                          const OleVariant& aDetailDelta, int& oErrorCount, QString& oMessage)
{
    saveCounts(ctx, {{u"T_SUPPLEMENTAMOUNT"_s, aDelta}, {u"T_MEMBERAMOUNT"_s, aDetailDelta}},
               u"TSupplementAmountRule.Save"_s, 1, 97, oErrorCount, oMessage);
}

void MemberCostSave(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
                    const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage)
{
    saveCounts(ctx,
               {{u"T_MEMBERCOST"_s, aDelta},
                {u"T_MEMBERAMOUNT"_s, aDetailDelta},
                {u"T_DATAUPLOADLOG"_s, aDataUpLoadLogDelta}},
               u"TMemberCostRule.Save"_s, -1, 42, oErrorCount, oMessage);
}

} // namespace
} // namespace member_money_rules

void registerMemberMoneyRules(RpcDispatcher& d)
{
    using namespace member_money_rules;
    ServerClass(d)
        .method(TSupplementRule::SaveByAllDelta, &SupplementSaveByAllDelta)
        .method(TBatchMemberSupplementRule::SaveByAllDelta, &BatchSaveByAllDelta)
        .method(TCardChangeRule::Save, &CardChangeSave)
        .method(TCardChangeRule::SaveAndModifyClient, &SaveAndModifyClient)
        .method(TArrearageRule::Save, &ArrearageSave)
        .method(TArrearageRule::DeleteByAutoID, &ArrearageDeleteByAutoID)
        .method(TClientRule::AddIntegral, &AddIntegral)
        .method(TClientRule::UpdateIntegralByID, &UpdateIntegralByID)
        .method(TClientRule::UpdateAllIntegral, &UpdateAllIntegral)
        .method(TClientRule::SaveMemberByTime, &SaveMemberByTime)
        .method(TClientRule::SaveClientAndMoneyLog, &SaveClientAndMoneyLog)
        .method(TIntegralChangeRule::Save, &IntegralChangeSave)
        .method(TSupplementAmountRule::Save, &SupplementAmountSave)
        .method(TMemberCostRule::Save, &MemberCostSave);
}
