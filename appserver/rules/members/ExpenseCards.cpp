/*
 * Looks up consumption cards and their master/slave relations, turns packets into rows keyed by
 * field name, and prepares balance changes for saving. Cards are found by number and relations by
 * the slave's number; payerOf and checkSlaveLimits build on relationOfSlave, and moveBalances on
 * card. No state is kept between calls. Refusals are thrown as exceptions, while a card or
 * relation that is not found comes back as an empty optional.
 */
#include "ExpenseCards.h"

#include "MemberReads.h"
#include "MoneySets.h"

#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace ExpenseCards {

// where and orderBy go in as SQL text and their values through binds in placeholder order. The
// paged list relies on this: it puts LIMIT ? OFFSET ? into orderBy and appends those two values
// last.
OleVariant cardRows(ServerContext& ctx, const QString& where, const QVariantList& binds,
                    const QString& orderBy)
{
    return OleVariant(
        packetOf(MemberReads::layoutRows(ctx, u"cdsExpenseCard"_s, where, binds, orderBy)));
}

std::optional<Card> card(Store& store, const QString& number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // If several rows share a number, the lowest F_ID wins on every call.
    QSqlQuery q =
        store.exec(u"SELECT F_ID, F_CARDID, F_TYPE, F_STATE, F_UniqueCode, F_SHOPID, "
                   u"F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ? ORDER BY F_ID"_s,
                   {n});
    if (!q.next())
        return std::nullopt;
    // The values fill Card by position, so the SELECT list and Card's members must keep the same
    // order.
    Card c{q.value(0).toString(),
           q.value(1).toString(),
           q.value(2).toString(),
           q.value(3).toString(),
           q.value(4).toString(),
           q.value(5).toString(),
           store.driver().readMoney(q.value(6)).value_or(Currency())};
    return c;
}

std::optional<Relation> relationOfSlave(Store& store, const QString& slave)
{
    QSqlQuery q = store.exec(u"SELECT F_ID, F_MasterCARDID, F_SlaveCARDID, F_LimitMoney, "
                             u"F_LimitDateTime FROM T_MASTERSLAVERELATION WHERE F_SlaveCARDID = ? "
                             u"ORDER BY F_ID"_s,
                             {slave.trimmed()});
    if (!q.next())
        return std::nullopt;
    Relation r;
    r.id = q.value(0).toString();
    r.master = q.value(1).toString();
    r.slave = q.value(2).toString();
    // NULL, or a figure from kNoMoneyLimit up, leaves limitMoney empty, which checkSlaveLimits
    // takes as no limit. Zero is a real limit and refuses every positive amount.
    if (!q.value(3).isNull()) {
        // A whole number of units (no money column: kept as the number itself).
        const Currency limit =
            Currency::parse(q.value(3).toString()).value_or(Currency(kNoMoneyLimit));
        if (limit < Currency(kNoMoneyLimit))
            r.limitMoney = limit;
    }
    if (!q.value(4).isNull()) {
        const OleVariant until =
            storeRead(store.driver(), q.value(4), CatalogueFieldType::DateTime);
        if (!until.isNull())
            r.limitTime = until.toDateTime().toDateTime();
    }
    return r;
}

bool isMaster(Store& store, const QString& number)
{
    QSqlQuery q = store.exec(
        u"SELECT COUNT(*) FROM T_MASTERSLAVERELATION WHERE F_MasterCARDID = ?"_s, {number});
    return q.next() && q.value(0).toInt() > 0;
}

// Follows one step only: a master that is itself a slave is not resolved further. Without a master
// the trimmed number comes back, whether or not such a card exists.
QString payerOf(Store& store, const QString& number)
{
    const std::optional<Relation> r = relationOfSlave(store, number);
    return r && !r->master.isEmpty() ? r->master : number.trimmed();
}

// Zero and negative amounts pass, as does a card that is nobody's slave. The limit is held against
// this one amount, not a running total: with a limit of 100, 100.00 passes and 100.01 is refused.
void checkSlaveLimits(Store& store, const QString& slave, Currency amount)
{
    const std::optional<Relation> r = relationOfSlave(store, slave);
    if (!r || amount <= Currency())
        return;
    if (r->limitTime && *r->limitTime < Clock::currentDateTime())
        throw EDatabaseError(u"从卡[%1]已超过限制时间 %2, 不能使用主卡[%3]的余额"_s.arg(
            slave, r->limitTime->toString(u"yyyy-MM-dd HH:mm:ss"_s), r->master));
    if (r->limitMoney && amount > *r->limitMoney)
        throw EDatabaseError(u"从卡[%1]本次消费 %2 超过限制金额 %3"_s.arg(
            slave, amount.toString(2), r->limitMoney->toString(2)));
}

QList<PacketRow> rowsOf(const OleVariant& packet)
{
    QList<PacketRow> rows;
    const auto p = DeltaSave::packetIn(packet);
    if (!p)
        return rows;
    for (int r = 0; r < p->recordCount(); ++r) {
        const dataset::RecordStatus s = p->status(r);
        // Deleted rows are skipped silently, so a caller that must refuse them calls
        // requireInsertsOnly first.
        if (s == dataset::RecordStatus::Original || s == dataset::RecordStatus::Dropped ||
            s == dataset::RecordStatus::Deleted)
            continue;
        PacketRow row;
        // Upper-cased keys let textOf and moneyOf find a field however its name is written.
        for (int f = 0; f < p->fieldCount(); ++f)
            row.insert(p->fields()[size_t(f)].Name.toUpper(), p->value(r, f));
        rows << row;
    }
    return rows;
}

QString textOf(const PacketRow& row, const QString& field)
{
    return row.value(field.toUpper()).toString().trimmed();
}

// Null gives an empty optional, so callers can tell "not sent" from zero; a value with no exact
// amount throws.
std::optional<Currency> moneyOf(const PacketRow& row, const QString& field)
{
    const OleVariant v = row.value(field.toUpper());
    if (v.isNull())
        return std::nullopt;
    const std::optional<Currency> c = v.exactCurrency();
    if (!c)
        throw EConvertError(u"%1 的值\"%2\"不是有效的金额"_s.arg(field, v.toString().left(60)));
    return c;
}

UserInfo userInfoOf(const OleVariant& packet)
{
    const QList<PacketRow> rows = rowsOf(packet);
    if (rows.isEmpty())
        return {};
    const PacketRow& r = rows.first();
    return {textOf(r, u"F_SHOPID"_s), textOf(r, u"F_USERID"_s), textOf(r, u"F_HANDBRANDID"_s),
            textOf(r, u"F_TicketTypeID"_s)};
}

// A missing packet passes, so callers check for emptiness themselves.
void requireInsertsOnly(const OleVariant& delta, const QString& what)
{
    const auto p = DeltaSave::packetIn(delta);
    if (!p)
        return;
    for (int r = 0; r < p->recordCount(); ++r) {
        const dataset::RecordStatus s = p->status(r);
        if (s != dataset::RecordStatus::Inserted && s != dataset::RecordStatus::Unmodified)
            throw EDatabaseError(what + u"只能新增, 不能修改或删除"_s);
    }
}

// Amounts are signed, negative taking money off the card. If a later card is refused, changes for
// earlier ones are already in the set, so it must not be saved after a throw.
void moveBalances(Store& store, QList<DeltaSave::ChangeSetRow>& set,
                  const QMap<QString, Currency>& amounts)
{
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        if (it.value() == Currency())
            continue;
        const std::optional<Card> c = card(store, it.key());
        if (!c)
            throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(it.key()));
        // A disabled card can still receive money.
        if (it.value() < Currency() && c->state == kDisabled)
            throw EDatabaseError(u"消费卡[%1]已禁用"_s.arg(it.key()));
        // With a balance of 50.00 and an amount of -80.00 this gives -30.00, which is refused; the
        // message shows the 80.00 as positive.
        const Currency balance = c->canCost + it.value();
        if (balance < Currency())
            throw EDatabaseError(u"消费卡[%1]余额不足: 余额 %2, 本次 %3"_s.arg(
                it.key(), c->canCost.toString(2), (Currency() - it.value()).toString(2)));
        // Selecting by record id edits the very row whose balance was just checked.
        auto rows = MoneySets::rowsOf(store, u"T_EXPENSECARD"_s,
                                      {u"F_ID"_s, u"F_CARDID"_s, u"F_CANCOSTMONEY"_s},
                                      u"F_ID = ?"_s, {c->id});
        rows->Edit();
        rows->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance);
        rows->Post();
        MoneySets::add(set, u"T_EXPENSECARD"_s, *rows);
    }
}

} // namespace ExpenseCards
