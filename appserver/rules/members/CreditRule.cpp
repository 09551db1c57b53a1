#include "BillStore.h"
#include "MasterDataRule.h"
#include "MoneySets.h"
#include "Rules.h"
#include "store/QueryPacket.h"

#include "core/ServerContext.h"
#include "methods/CreditRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace credit_rule {
namespace {

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCredit"_s);
    return layoutPacket(ctx.store.database(), layout, u"F_ID = ?"_s, {aID}, u"F_ID"_s);
}

// The credit view: the credit row, its member's name and phone, and the rebate, amount
// and time of the checkout it was left on; F_IsSucceed for the batch window to mark.
OleVariant creditView(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_CHECKOUTID"_s, .size = 20},
        {.name = u"F_CLIENTID"_s, .size = 20},
        {.name = u"F_CREDITDATE"_s, .type = T::DateTime},
        {.name = u"F_CLEARCREDITDATE"_s, .type = T::DateTime},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_TYPE"_s, .size = 10},
        {.name = u"F_CREDITMONEY"_s, .type = T::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 20},
        {.name = u"F_CLIENTREBATE"_s, .type = T::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_GATHERING"_s, .type = T::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_IsSucceed"_s, .type = T::Integer},
    };
    return queryPacket(
        ctx.store, fields,
        u"SELECT c.F_ID, c.F_CHECKOUTID, c.F_CLIENTID, c.F_CREDITDATE, c.F_CLEARCREDITDATE, "
        u"c.F_USERID, c.F_SHOPID, c.F_TYPE, c.F_CREDITMONEY, m.F_NAME, m.F_MOVETEL, "
        u"k.F_CLIENTREBATE, k.F_GATHERING, k.F_DATETIME, 0 FROM T_CREDIT c "
        u"LEFT JOIN T_CLIENT m ON m.F_ID = c.F_CLIENTID "
        u"LEFT JOIN T_CHECKOUT k ON k.F_ID = c.F_CHECKOUTID WHERE "_s +
            aWhere + u" ORDER BY c.F_CREDITDATE, c.F_ID"_s,
        aBinds);
}

// The credit window's period: the bounds as sent ("1900-01-01 00:00:00" to
// "3000-01-01 00:00:00" for all), an empty shop or member for all of them.
OleVariant GetVByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                      const QString& aShopID, const QString& aClientID, bool aIsOnlyShowCredit)
{
    QString where = u"c.F_CREDITDATE >= ? AND c.F_CREDITDATE <= ?"_s;
    QVariantList binds{BillStore::dateBound(aStartDate, false),
                       BillStore::dateBound(aEndDate, true)};
    if (!aShopID.isEmpty()) {
        where += u" AND c.F_SHOPID = ?"_s;
        binds << aShopID;
    }
    if (!aClientID.isEmpty()) {
        where += u" AND c.F_CLIENTID = ?"_s;
        binds << aClientID;
    }
    if (aIsOnlyShowCredit)
        where += u" AND c.F_CLEARCREDITDATE IS NULL"_s;
    return creditView(ctx, where, binds);
}

OleVariant GetVByClientID(ServerContext& ctx, const QString& aClientID, bool aIsOnlyShowCredit)
{
    return creditView(ctx,
                      aIsOnlyShowCredit ? u"c.F_CLIENTID = ? AND c.F_CLEARCREDITDATE IS NULL"_s
                                        : u"c.F_CLIENTID = ?"_s,
                      {aClientID});
}

// A settlement the set makes: a credit row it edits must have been unsettled when read and be
// settled by the edit.
void requireSettlement(Store&, const MoneySave::Applied& applied)
{
    using dataset::RecordStatus;
    for (const MoneySave::AppliedDelta& d : applied.deltas) {
        if (d.table.compare(u"T_CREDIT"_s, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const DataPacket& delta = *d.delta;
        const int f = delta.fieldIndex(u"F_CLEARCREDITDATE");
        int pendingOriginal = -1;
        for (int r = 0; r < delta.recordCount(); ++r) {
            const RecordStatus status = delta.status(r);
            if (status == RecordStatus::Original) {
                pendingOriginal = r;
                continue;
            }
            if (status == RecordStatus::Unmodified || status == RecordStatus::Dropped)
                continue;
            if (status != RecordStatus::Modified)
                throw EDatabaseError(u"还账只能修改挂账记录 (表 T_CREDIT)"_s);
            int original = delta.originalOf(r);
            if (original < 0)
                original = pendingOriginal;
            pendingOriginal = -1;
            if (f < 0 || original < 0 || !delta.isNull(original, f) || delta.isNull(r, f))
                throw EDatabaseError(u"当前记录已经还款！ (表 T_CREDIT)"_s);
        }
    }
}

// The bill a card settlement settles: the key of the credit row its set edits.
QString settledCredit(const OleVariant& aCreditDelta)
{
    const auto d = DeltaSave::packetIn(aCreditDelta);
    const int key = d ? d->fieldIndex(u"F_ID") : -1;
    for (int r = 0; key >= 0 && r < d->recordCount(); ++r)
        if (d->status(r) == dataset::RecordStatus::Original ||
            d->status(r) == dataset::RecordStatus::Modified)
            if (!d->isNull(r, key))
                return d->value(r, key).toString().trimmed();
    return {};
}

const QString kCardSettled = u"储值卡"_s;

// A settlement from the card settles the bill as "储值卡" and moves the member's balance and
// his credit down by exactly the stored bill, with one balance-log row keyed by the bill; the
// balance must cover it. The station's figures are only checked against these: a set that
// settles 500 by taking 1 off the card, or raises anything, is refused.
void requireCardSettlement(Store& s, const MoneySave::Applied& applied, const QString& aCredit)
{
    QSqlQuery q = s.exec(
        u"SELECT F_CLIENTID, F_CREDITMONEY, F_TYPE, F_CLEARCREDITDATE FROM T_CREDIT WHERE F_ID = ?"_s,
        {aCredit});
    if (!q.next())
        throw EDatabaseError(u"挂账记录不存在: "_s + aCredit.left(20));
    const QString member = q.value(0).toString().trimmed();
    const Currency bill = s.driver().readMoney(q.value(1)).value_or(Currency());
    if (q.value(2).toString().trimmed() != kCardSettled || q.value(3).isNull())
        throw EDatabaseError(u"储值卡还账须将挂账记录以储值卡还清 (表 T_CREDIT)"_s);
    q.finish();
    Currency balance;
    Currency credit;
    for (const MoneySave::BalanceChange& c : applied.changes) {
        if (c.table.compare(u"T_MONEYLOG"_s, Qt::CaseInsensitive) == 0)
            continue;
        if (c.table != u"T_CLIENT"_s)
            throw EDatabaseError(u"储值卡还账不能修改 "_s + c.table);
        if (c.key != member)
            throw EDatabaseError(u"储值卡还账只能修改挂账会员: "_s + c.key.left(20));
        if (c.column.compare(u"F_CANCOSTMONEY"_s, Qt::CaseInsensitive) == 0)
            balance += c.newValue - c.oldValue;
        else if (c.column.compare(u"F_CREDITMONEY"_s, Qt::CaseInsensitive) == 0)
            credit += c.newValue - c.oldValue;
        else
            throw EDatabaseError(u"储值卡还账不能修改会员的 "_s + c.column);
    }
    if (balance != Currency() - bill || credit != Currency() - bill)
        throw EDatabaseError(u"储值卡还账金额不符: 挂账 %1, 余额变动 %2, 挂账变动 %3"_s.arg(
            bill.toString(2), balance.toString(2), credit.toString(2)));
    QSqlQuery left = s.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    if (!left.next() || s.driver().readMoney(left.value(0)).value_or(Currency()) < Currency())
        throw EDatabaseError(u"您的余额已不足，请先充值！"_s);
    left.finish();
    int logRows = 0;
    for (const MoneySave::AppliedDelta& d : applied.deltas) {
        if (d.table.compare(u"T_MONEYLOG"_s, Qt::CaseInsensitive) != 0 || !d.delta)
            continue;
        const int key = d.delta->fieldIndex(u"F_KEYID");
        const int who = d.delta->fieldIndex(u"F_MEMBERID");
        for (int r = 0; r < d.delta->recordCount(); ++r) {
            if (d.delta->status(r) != dataset::RecordStatus::Inserted)
                continue;
            if (key < 0 || who < 0 || d.delta->value(r, key).toString().trimmed() != aCredit ||
                d.delta->value(r, who).toString().trimmed() != member)
                throw EDatabaseError(u"储值卡还账的余额变动记录须记在本挂账单上 (表 T_MONEYLOG)"_s);
            ++logRows;
        }
    }
    if (logRows != 1)
        throw EDatabaseError(u"储值卡还账须有一条余额变动记录 (表 T_MONEYLOG)"_s);
}

// The new balance-log row a set brings (its F_ID), which a retry of the same settlement
// sends again.
QString logRowOf(const OleVariant& aMoneyLogDelta)
{
    const auto d = DeltaSave::packetIn(aMoneyLogDelta);
    const int key = d ? d->fieldIndex(u"F_ID") : -1;
    for (int r = 0; key >= 0 && r < d->recordCount(); ++r)
        if (d->status(r) == dataset::RecordStatus::Inserted && !d->isNull(r, key))
            return d->value(r, key).toString().trimmed();
    return {};
}

// A settlement from the stored-value card: the credit, the member and the balance log as one
// money set, once per bill: a retry after a lost answer is done, another station's settlement
// of the same bill is refused.
void Save(ServerContext& ctx, const OleVariant& aCreditDelta, const OleVariant& aClientDelta,
          const OleVariant& aMoneyLogDelta, int& oErrorCount, QString& oMessage)
{
    MoneySave::Options options;
    const QString credit = settledCredit(aCreditDelta);
    options.operationKind = u"TCreditRule.Save"_s;
    options.operationId = credit;
    options.check = [credit](Store& s, const MoneySave::Applied& applied) {
        requireSettlement(s, applied);
        // This method settles from the card only; a set without its bill would move the
        // member for nothing.
        if (credit.isEmpty())
            throw EDatabaseError(u"储值卡还账须有挂账记录 (表 T_CREDIT)"_s);
        requireCardSettlement(s, applied, credit);
    };
    // The card must cover the bill: said in the cashier's words before the money routine
    // refuses the overdrawn balance in its own (which still holds against a race).
    if (!credit.isEmpty()) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT c.F_CREDITMONEY, m.F_CANCOSTMONEY FROM T_CREDIT c JOIN T_CLIENT m ON m.F_ID = "
            u"c.F_CLIENTID WHERE c.F_ID = ? AND c.F_CLEARCREDITDATE IS NULL"_s,
            {credit});
        if (q.next() && ctx.store.driver().readMoney(q.value(1)).value_or(Currency()) <
                            ctx.store.driver().readMoney(q.value(0)).value_or(Currency())) {
            oErrorCount = 1;
            oMessage = u"您的余额已不足，请先充值！"_s;
            return;
        }
    }
    const QString log = logRowOf(aMoneyLogDelta);
    options.repeated = [log](Store& s, const QList<DeltaSave::ChangeSetRow>&) {
        QSqlQuery q = s.exec(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ID = ?"_s, {log});
        if (log.isEmpty() || !q.next() || q.value(0).toInt() == 0)
            throw EDatabaseError(u"当前记录已经还款！"_s);
    };
    const MoneySave::Result r = MoneySave::save(ctx.store,
                                                {{u"T_CREDIT"_s, aCreditDelta},
                                                 {u"T_CLIENT"_s, aClientDelta},
                                                 {u"T_MONEYLOG"_s, aMoneyLogDelta}},
                                                options);
    oErrorCount = r.errorCount;
    oMessage = r.alreadyDone ? QString() : r.message;
}

const QStringList& creditColumns()
{
    static const QStringList columns{u"F_ID"_s,   u"F_CLIENTID"_s,    u"F_CLEARCREDITDATE"_s,
                                     u"F_TYPE"_s, u"F_CREDITMONEY"_s, u"F_SHOPID"_s};
    return columns;
}

const QString& kCardType = kCardSettled;

// Stores a settlement or its taking back that the server built, answering whether it stood.
bool storeSet(ServerContext& ctx, const QString& aPlace, const QList<DeltaSave::ChangeSetRow>& aSet)
{
    const MoneySave::Result r = MoneySave::save(ctx.store, aSet);
    if (r.errorCount != 0)
        TKivLogger::Log(SynLogLevel::sllError, aPlace + u": "_s + r.message);
    return r.errorCount == 0;
}

// Settles by cash, bank card or another type: the row of that member and amount, still
// unsettled, is settled now and the member owes that much less. The stored-value card
// settles through Save, with its balance and log row.
bool UpdateClearCreditDate(ServerContext& ctx, const QString& aID, const QString& aType,
                           const QString& aclientId, Currency Money)
{
    if (aType.trimmed().isEmpty() || aType == kCardType)
        return false;
    auto credit = MoneySets::rowsOf(ctx.store, u"T_CREDIT"_s, creditColumns(),
                                    u"F_ID = ? AND F_CLIENTID = ?"_s, {aID, aclientId});
    if (credit->RecordCount() != 1 || credit->FieldByName(u"F_CREDITMONEY")->AsCurrency() != Money)
        return false;
    // Settled already the same way: the repeat of a settlement whose answer was lost is done,
    // and moves nothing again.
    if (!credit->FieldByName(u"F_CLEARCREDITDATE")->IsNull())
        return credit->FieldByName(u"F_TYPE")->AsString().trimmed() == aType.left(10).trimmed();
    credit->Edit();
    credit->FieldByName(u"F_CLEARCREDITDATE")->SetAsDateTime(Clock::now());
    credit->FieldByName(u"F_TYPE")->SetAsString(aType.left(10));
    credit->Post();
    auto member = MoneySets::rowsOf(ctx.store, u"T_CLIENT"_s, {u"F_ID"_s, u"F_CREDITMONEY"_s},
                                    u"F_ID = ?"_s, {aclientId});
    if (member->RecordCount() == 1) {
        member->Edit();
        member->FieldByName(u"F_CREDITMONEY")
            ->SetAsCurrency(member->FieldByName(u"F_CREDITMONEY")->AsCurrency() - Money);
        member->Post();
    }
    QList<DeltaSave::ChangeSetRow> set;
    MoneySets::add(set, u"T_CREDIT"_s, *credit);
    MoneySets::add(set, u"T_CLIENT"_s, *member);
    return storeSet(ctx, u"TCreditRule.UpdateClearCreditDate"_s, set);
}

// Takes a settlement back: the row is unsettled again and owed again; one settled from the
// card gives the money back to the card with its log row.
bool UpdateCancelClearCreditData(ServerContext& ctx, const QString& aCreditID,
                                 const QString& aClientID, Currency aMoney, bool aIsVIPCard)
{
    auto credit = MoneySets::rowsOf(ctx.store, u"T_CREDIT"_s, creditColumns(),
                                    u"F_ID = ? AND F_CLIENTID = ?"_s, {aCreditID, aClientID});
    if (credit->RecordCount() != 1 || credit->FieldByName(u"F_CLEARCREDITDATE")->IsNull() ||
        credit->FieldByName(u"F_CREDITMONEY")->AsCurrency() != aMoney ||
        (credit->FieldByName(u"F_TYPE")->AsString() == kCardType) != aIsVIPCard)
        return false;
    const QString shop = credit->FieldByName(u"F_SHOPID")->AsString();
    credit->Edit();
    credit->FieldByName(u"F_CLEARCREDITDATE")->Clear();
    credit->FieldByName(u"F_TYPE")->Clear();
    credit->Post();
    auto member = MoneySets::rowsOf(ctx.store, u"T_CLIENT"_s,
                                    {u"F_ID"_s, u"F_CANCOSTMONEY"_s, u"F_CREDITMONEY"_s},
                                    u"F_ID = ?"_s, {aClientID});
    MoneySets::LogRows log;
    if (member->RecordCount() == 1) {
        member->Edit();
        member->FieldByName(u"F_CREDITMONEY")
            ->SetAsCurrency(member->FieldByName(u"F_CREDITMONEY")->AsCurrency() + aMoney);
        if (aIsVIPCard) {
            const Currency was = member->FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
            member->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(was + aMoney);
            log.add(ctx.store, aClientID, was, was + aMoney, u"取消储值卡还账"_s, aCreditID, shop,
                    QString());
        }
        member->Post();
    } else if (aIsVIPCard) {
        return false;
    }
    QList<DeltaSave::ChangeSetRow> set;
    MoneySets::add(set, u"T_CREDIT"_s, *credit);
    MoneySets::add(set, u"T_CLIENT"_s, *member);
    MoneySets::add(set, u"T_MONEYLOG"_s, log.rows());
    return storeSet(ctx, u"TCreditRule.UpdateCancelClearCreditData"_s, set);
}

} // namespace
} // namespace credit_rule

void registerCreditRule(RpcDispatcher& d)
{
    using namespace credit_rule;
    ServerClass(d)
        .method(TCreditRule::GetByID, &GetByID)
        .method(TCreditRule::GetVByDate, &GetVByDate)
        .method(TCreditRule::GetVByClientID, &GetVByClientID)
        .method(TCreditRule::Save, &Save)
        .notSupported(TCreditRule::GetVByCheckoutID)
        .method(TCreditRule::UpdateClearCreditDate, &UpdateClearCreditDate)
        .method(TCreditRule::UpdateCancelClearCreditData, &UpdateCancelClearCreditData)
        .notSupported(TCreditRule::GetCreditInfo)
        .notSupported(TCreditRule::GetCreditTotalInfo)
        .notSupported(TCreditRule::GetClearCreditInfo)
        .notSupported(TCreditRule::GetClearCreditTotalInfo)
        .notSupported(TCreditRule::GetGroupByShopIDByDate);
}
