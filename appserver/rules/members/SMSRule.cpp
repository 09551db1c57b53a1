#include "BackOfficeReads.h"
#include "MoneySets.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/SMSRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Currency.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;
using dataset::CellState;
using dataset::RecordStatus;

namespace sms_rule {
namespace {

struct SmsFeeRow
{
    int autoId = 0;
    OleVariant dateTime;
    Currency fee;
    QString clientId;
    QString shopId;
    QString userId;
    QString remark;
};

// One member's change as the station made it: the values it read and the values it set.
struct SmsMemberChange
{
    QString id;
    QList<QString> columns;
    QList<OleVariant> oldValues;
    QList<OleVariant> newValues;
    QList<bool> assigned;
    OleVariant oldMoney;
    OleVariant newMoney;
};

// The member columns a month fee may change; any other change is refused.
const QStringList& smsMemberColumns()
{
    static const QStringList columns{u"F_CANCOSTMONEY"_s, u"F_LASTMonthFeeDateTime"_s,
                                     u"F_ISSMSMONTHFEE"_s, u"F_ISSMSAWOKE"_s};
    return columns;
}

CatalogueFieldType smsColumnType(const QString& aColumn)
{
    if (aColumn == u"F_CANCOSTMONEY"_s)
        return CatalogueFieldType::Decimal;
    if (aColumn == u"F_LASTMonthFeeDateTime"_s)
        return CatalogueFieldType::DateTime;
    return CatalogueFieldType::SmallInt;
}

OleVariant smsValue(const DataPacket& aDelta, int aRecord, const QString& aField)
{
    const int f = aDelta.fieldIndex(aField);
    return f >= 0 ? aDelta.value(aRecord, f) : OleVariant();
}

QList<SmsFeeRow> smsFeeRows(const DataPacket* aFees)
{
    QList<SmsFeeRow> rows;
    if (!aFees)
        return rows;
    for (int r = 0; r < aFees->recordCount(); ++r) {
        const RecordStatus status = aFees->status(r);
        if (status == RecordStatus::Unmodified || status == RecordStatus::Dropped)
            continue;
        if (status != RecordStatus::Inserted)
            throw EDatabaseError(u"短信月费记录只能增加, 不能修改或删除"_s);
        SmsFeeRow row;
        row.autoId = smsValue(*aFees, r, u"F_AUTOID"_s).toInt();
        row.dateTime = smsValue(*aFees, r, u"F_DATETIME"_s);
        row.fee = smsValue(*aFees, r, u"F_FEE"_s).toCurrency();
        row.clientId = smsValue(*aFees, r, u"F_CLIENTID"_s).toString();
        row.shopId = smsValue(*aFees, r, u"F_SHOPID"_s).toString();
        row.userId = smsValue(*aFees, r, u"F_USERID"_s).toString();
        row.remark = smsValue(*aFees, r, u"F_REMARK"_s).toString();
        if (row.clientId.isEmpty() || row.fee <= Currency())
            throw EDatabaseError(u"短信月费记录不完整"_s);
        rows << row;
    }
    return rows;
}

QList<SmsMemberChange> smsMemberChanges(const DataPacket* aClients)
{
    QList<SmsMemberChange> changes;
    if (!aClients)
        return changes;
    int pendingOriginal = -1;
    for (int r = 0; r < aClients->recordCount(); ++r) {
        const RecordStatus status = aClients->status(r);
        if (status == RecordStatus::Original) {
            pendingOriginal = r;
            continue;
        }
        if (status == RecordStatus::Unmodified || status == RecordStatus::Dropped)
            continue;
        if (status != RecordStatus::Modified)
            throw EDatabaseError(u"短信月费只能修改会员, 不能增加或删除"_s);
        int original = aClients->originalOf(r);
        if (original < 0)
            original = pendingOriginal;
        pendingOriginal = -1;
        if (original < 0)
            throw EConvertError(u"修改的记录没有原值"_s);
        SmsMemberChange change;
        change.id = smsValue(*aClients, original, u"F_ID"_s).toString();
        if (change.id.isEmpty())
            throw EDatabaseError(u"会员记录没有卡号"_s);
        for (int f = 0; f < aClients->fieldCount(); ++f) {
            const QString name = aClients->fields().at(f).Name;
            const bool assigned = aClients->cellState(r, f) != CellState::Unassigned;
            int known = -1;
            for (qsizetype c = 0; c < smsMemberColumns().size(); ++c)
                if (smsMemberColumns().at(c).compare(name, Qt::CaseInsensitive) == 0)
                    known = int(c);
            if (known < 0) {
                if (assigned && name.compare(u"F_ID"_s, Qt::CaseInsensitive) != 0)
                    throw EDatabaseError(u"短信月费不能修改会员的 "_s + name);
                if (assigned && aClients->value(r, f).toString() != change.id)
                    throw EDatabaseError(u"短信月费不能修改会员的 "_s + name);
                continue;
            }
            change.columns << smsMemberColumns().at(known);
            change.oldValues << aClients->value(original, f);
            change.newValues << aClients->value(r, f);
            change.assigned << assigned;
            if (known == 0) {
                change.oldMoney = aClients->value(original, f);
                change.newMoney = assigned ? aClients->value(r, f) : change.oldMoney;
            }
        }
        changes << change;
    }
    return changes;
}

// The member row changes only when every value the station read still holds, so that two
// stations charging one member cannot both succeed.
void smsUpdateMember(Store& aStore, const SmsMemberChange& aChange)
{
    const StoreDriver& driver = aStore.driver();
    QStringList sets;
    QStringList where{u"F_ID = ?"_s};
    QVariantList setValues;
    QVariantList whereValues{aChange.id};
    for (qsizetype i = 0; i < aChange.columns.size(); ++i) {
        const QString& column = aChange.columns.at(i);
        const CatalogueFieldType type = smsColumnType(column);
        if (aChange.assigned.at(i)) {
            sets << column + u" = ?"_s;
            setValues << storeValue(driver, aChange.newValues.at(i), type);
        }
        if (aChange.oldValues.at(i).isNull()) {
            where << column + u" IS NULL"_s;
        } else {
            where << column + u" = ?"_s;
            whereValues << storeValue(driver, aChange.oldValues.at(i), type);
        }
    }
    if (sets.isEmpty())
        return;
    QSqlQuery q = aStore.exec(u"UPDATE T_CLIENT SET %1 WHERE %2"_s.arg(
                                  sets.join(u", "_s), where.join(u" AND "_s)),
                              setValues + whereValues);
    if (q.numRowsAffected() != 1)
        throw EDatabaseError(u"会员[%1]的记录已被其他用户修改, 请重新读取"_s.arg(aChange.id));
}

const QString kLastFeeColumn = u"F_LASTMonthFeeDateTime"_s;

// A member pays the fee once a month: the next fee is due on the same day of the month after
// the last one (that month's last day when it is shorter), a last fee on 29 February counted
// from the 28th, so that the fee day does not creep to the month's end.
QDate smsNextDueDay(const QDate& aLast)
{
    QDate last = aLast;
    if (last.month() == 2 && last.day() == 29)
        last = last.addDays(-1);
    return last.addMonths(1);
}

// Inside the save's transaction, after its rows went in: every fee charged must lie at least
// a month after the member's latest other fee. Two stations that both found the member due
// (or a station whose list was stale) cannot charge him twice in one month.
void smsRefuseFeeNotDue(Store& aStore, const SmsFeeRow& aFee)
{
    const std::optional<TDateTime> at = aFee.dateTime.exactDateTime();
    if (!at)
        throw EDatabaseError(u"短信月费记录不完整"_s);
    QSqlQuery q = aStore.exec(u"SELECT MAX(F_DATETIME) FROM T_SMSMONTHFEE WHERE F_CLIENTID = ? "
                              u"AND F_AUTOID <> ?"_s,
                              {aFee.clientId, aFee.autoId});
    if (!q.next() || q.value(0).isNull())
        return;
    const std::optional<TDateTime> last =
        storeRead(aStore.driver(), q.value(0), CatalogueFieldType::DateTime).exactDateTime();
    if (last && at->toDateTime().date() < smsNextDueDay(last->toDateTime().date()))
        throw EDatabaseError(u"会员:%1本月月费已扣除，不能重复扣！"_s.arg(aFee.clientId));
}

// The part of a member's change with or without the last fee date, which is the server's
// own column (no station layout carries it into the catalogue) and is written apart.
SmsMemberChange smsPart(const SmsMemberChange& aChange, bool aLastFeeDate)
{
    SmsMemberChange part = aChange;
    part.columns.clear();
    part.oldValues.clear();
    part.newValues.clear();
    part.assigned.clear();
    for (qsizetype i = 0; i < aChange.columns.size(); ++i) {
        if ((aChange.columns.at(i) == kLastFeeColumn) != aLastFeeDate)
            continue;
        part.columns << aChange.columns.at(i);
        part.oldValues << aChange.oldValues.at(i);
        part.newValues << aChange.newValues.at(i);
        part.assigned << aChange.assigned.at(i);
    }
    return part;
}

// A member's change of a fee or of its deletion as a change set of its own: the columns a fee
// may change, each with the value read, so MoneySave checks the balance read.
OleVariant smsMemberDelta(const SmsMemberChange& aChange)
{
    TClientDataSet rows;
    rows.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    for (const QString& column : aChange.columns) {
        const CatalogueFieldType type = smsColumnType(column);
        rows.AddFieldDef(column, type == CatalogueFieldType::Decimal    ? ftCurrency
                                 : type == CatalogueFieldType::DateTime ? ftDateTime
                                                       : ftSmallint);
    }
    rows.CreateDataSet();
    rows.Append();
    rows.FieldByName(u"F_ID")->SetAsString(aChange.id);
    for (qsizetype i = 0; i < aChange.columns.size(); ++i)
        rows.FieldByName(aChange.columns.at(i))->SetValue(aChange.oldValues.at(i));
    rows.Post();
    rows.MergeChangeLog();
    rows.Edit();
    for (qsizetype i = 0; i < aChange.columns.size(); ++i)
        if (aChange.assigned.at(i))
            rows.FieldByName(aChange.columns.at(i))->SetValue(aChange.newValues.at(i));
    rows.Post();
    return rows.Delta();
}

// The fee rows, the members' changes and one balance-log row per charged member, as one set
// through the money routine; a member's balance may only fall by exactly the fee charged to it.
// The first fee's number is the operation, so a repeat (a lost answer) charges nothing again.
void Save(ServerContext& ctx, const OleVariant& aFeeDelta, const OleVariant& aClientDelta,
          int& oErrorCount, QString& oMessage)
{
    QList<SmsMemberChange> changes;
    QList<SmsFeeRow> fees;
    QList<DeltaSave::ChangeSetRow> set;
    QString operation;
    try {
        const auto feePacket = DeltaSave::packetIn(aFeeDelta);
        const auto clientPacket = DeltaSave::packetIn(aClientDelta);
        fees = smsFeeRows(feePacket.get());
        changes = smsMemberChanges(clientPacket.get());

        std::map<QString, const SmsFeeRow*> feeOf;
        for (const SmsFeeRow& fee : fees)
            if (!feeOf.emplace(fee.clientId, &fee).second)
                throw EDatabaseError(u"会员[%1]本次有多条短信月费"_s.arg(fee.clientId));
        std::map<QString, const SmsMemberChange*> charged;
        for (const SmsMemberChange& change : changes) {
            const Currency oldMoney = change.oldMoney.toCurrency();
            const Currency newMoney = change.newMoney.toCurrency();
            const auto fee = feeOf.find(change.id);
            if (oldMoney == newMoney) {
                if (fee != feeOf.end())
                    throw EDatabaseError(u"会员[%1]的余额与短信月费不符"_s.arg(change.id));
                continue;
            }
            if (fee == feeOf.end() || oldMoney - fee->second->fee != newMoney)
                throw EDatabaseError(u"会员[%1]的余额与短信月费不符"_s.arg(change.id));
            charged.emplace(change.id, &change);
        }
        if (charged.size() != feeOf.size())
            throw EDatabaseError(u"短信月费没有对应的会员余额变化"_s);

        MoneySets::LogRows log;
        for (const auto& [id, change] : charged) {
            const SmsFeeRow& fee = *feeOf.at(id);
            log.add(ctx.store, id, change->oldMoney.toCurrency(), change->newMoney.toCurrency(),
                    u"短信月费"_s, QString::number(fee.autoId), fee.shopId, fee.userId);
        }
        if (!fees.isEmpty())
            operation = QString::number(fees.first().autoId);
        set << DeltaSave::ChangeSetRow{u"T_SMSMONTHFEE"_s, aFeeDelta};
        for (const SmsMemberChange& change : std::as_const(changes))
            set << DeltaSave::ChangeSetRow{u"T_CLIENT"_s, smsMemberDelta(smsPart(change, false))};
        if (log.rows().RecordCount() > 0)
            set << DeltaSave::ChangeSetRow{u"T_MONEYLOG"_s, log.rows().Delta()};
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = RuleTransaction::words(e);
        return;
    }
    MoneySave::Options options;
    options.operationKind = u"TSMSRule.Save"_s;
    options.operationId = operation;
    // The last fee date is the server's own column, written beside the set.
    options.check = [&](Store& store, const MoneySave::Applied&) {
        for (const SmsMemberChange& change : std::as_const(changes))
            smsUpdateMember(store, smsPart(change, true));
        for (const SmsFeeRow& fee : std::as_const(fees))
            smsRefuseFeeNotDue(store, fee);
    };
    const MoneySave::Result r = MoneySave::save(ctx.store, set, options);
    oErrorCount = r.errorCount;
    oMessage = r.alreadyDone ? QString() : r.message;
}

using T = CatalogueFieldType;

// A fee row with its member's name, mobile and balance, as the fee window lists them.
const CatalogueField kFeeFields[] = {
    queryTyped(u"F_AUTOID", T::Integer),      queryTyped(u"F_DATETIME", T::DateTime),
    queryTyped(u"F_FEE", T::Decimal, 9, 2),   queryText(u"F_CLIENTID", 20),
    queryText(u"F_SHOPID", 10),               queryText(u"F_USERID", 20),
    queryText(u"F_REMARK", 250),              queryText(u"F_NAME", 50),
    queryText(u"f_movetel", 20),              queryTyped(u"F_CANCOSTMONEY", T::Decimal, 18, 2),
};

OleVariant feeRows(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    return queryPacket(ctx.store, kFeeFields,
                       u"SELECT f.F_AUTOID, f.F_DATETIME, f.F_FEE, f.F_CLIENTID, f.F_SHOPID, "
                       u"f.F_USERID, f.F_REMARK, c.F_NAME, c.F_MOVETEL, c.F_CANCOSTMONEY "
                       u"FROM T_SMSMONTHFEE f LEFT JOIN T_CLIENT c ON c.F_ID = f.F_CLIENTID "
                       u"WHERE "_s +
                           aWhere + u" ORDER BY f.F_DATETIME, f.F_AUTOID"_s,
                       aBinds);
}

OleVariant GetVMonthFeeByDateTime(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(ctx.store, u"f.F_DATETIME"_s, T::DateTime,
                                                   aStartDate, aEndDate, binds);
    return feeRows(ctx,
                   period + u" AND "_s +
                       BackOffice::shopWhere(TSMSRule::GetVMonthFeeByDateTime, u"f.F_SHOPID"_s,
                                             aShopID, binds),
                   binds);
}

OleVariant GetVMonthFeeByClientID(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate, const QString& aClientID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(ctx.store, u"f.F_DATETIME"_s, T::DateTime,
                                                   aStartDate, aEndDate, binds);
    binds << aClientID.trimmed();
    return feeRows(ctx, period + u" AND f.F_CLIENTID = ?"_s, binds);
}

// The member's latest fee other than the one about to be deleted.
OleVariant GetMaxMonthFeeDataByClientID(ServerContext& ctx, const QString& aClient, int aAutoID)
{
    static const CatalogueField fields[] = {queryText(u"F_ClientID", 20),
                                            queryTyped(u"F_DATETIME", T::DateTime)};
    const QString member = aClient.trimmed();
    return queryPacket(ctx.store, fields,
                       u"SELECT F_CLIENTID, F_DATETIME FROM T_SMSMONTHFEE WHERE F_CLIENTID = ? "
                       u"AND F_AUTOID <> ? AND F_DATETIME = (SELECT MAX(F_DATETIME) FROM "
                       u"T_SMSMONTHFEE WHERE F_CLIENTID = ? AND F_AUTOID <> ?)"_s,
                       {member, aAutoID, member, aAutoID});
}

// Deletes a fee and gives its money back in one transaction through MoneySave: the fee row,
// the member's balance checked against the value read and raised by exactly the fee, and one
// balance-log row keyed by the fee. The fee's number is the operation, so a repeat (a lost
// answer, a second click) changes nothing.
bool DeleteByAutoID(ServerContext& ctx, int aAutoID, const OleVariant& aDelta, QString& oMessage)
{
    oMessage.clear();
    QList<SmsMemberChange> changes;
    QString feeShop;
    QList<DeltaSave::ChangeSetRow> set;
    try {
        const auto clientPacket = DeltaSave::packetIn(aDelta);
        changes = smsMemberChanges(clientPacket.get());
        if (changes.size() > 1)
            throw EDatabaseError(u"删除短信月费只能退回一个会员的余额"_s);
        QSqlQuery q = ctx.store.exec(u"SELECT F_SHOPID FROM T_SMSMONTHFEE WHERE F_AUTOID = ?"_s,
                                     {aAutoID});
        if (q.next())
            feeShop = q.value(0).toString();
        q.finish();
        if (!changes.isEmpty()) {
            set << DeltaSave::ChangeSetRow{u"T_CLIENT"_s,
                                           smsMemberDelta(smsPart(changes.first(), false))};
            const SmsMemberChange& change = changes.first();
            if (change.oldMoney.toCurrency() != change.newMoney.toCurrency()) {
                MoneySets::LogRows log;
                log.add(ctx.store, change.id, change.oldMoney.toCurrency(),
                        change.newMoney.toCurrency(), u"短信月费"_s, QString::number(aAutoID),
                        feeShop, ctx.actor().name, u"删除短信月费退回"_s);
                set << DeltaSave::ChangeSetRow{u"T_MONEYLOG"_s, log.rows().Delta()};
            }
        }
    } catch (const std::exception& e) {
        oMessage = RuleTransaction::words(e);
        return false;
    }

    MoneySave::Options options;
    options.operationKind = u"TSMSRule.DeleteByAutoID"_s;
    options.operationId = QString::number(aAutoID);
    options.check = [&](Store& store, const MoneySave::Applied&) {
        QSqlQuery q = store.exec(
            u"SELECT F_CLIENTID, F_FEE FROM T_SMSMONTHFEE WHERE F_AUTOID = ?"_s, {aAutoID});
        if (!q.next())
            throw EDatabaseError(u"短信月费记录[%1]不存在或已被删除"_s.arg(aAutoID));
        const QString member = q.value(0).toString();
        const Currency fee =
            storeRead(store.driver(), q.value(1), T::Decimal).toCurrency();
        q.finish();
        if (changes.isEmpty()) {
            QSqlQuery c =
                store.exec(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = ?"_s, {member});
            if (c.next() && c.value(0).toInt() > 0)
                throw EDatabaseError(u"会员[%1]的短信月费没有退回余额"_s.arg(member));
        } else {
            const SmsMemberChange& change = changes.first();
            if (change.id != member ||
                change.newMoney.toCurrency() - change.oldMoney.toCurrency() != fee)
                throw EDatabaseError(u"会员[%1]的余额与短信月费不符"_s.arg(change.id));
        }
        store.exec(u"DELETE FROM T_SMSMONTHFEE WHERE F_AUTOID = ?"_s, {aAutoID});
        if (!changes.isEmpty())
            smsUpdateMember(store, smsPart(changes.first(), true));
    };
    const MoneySave::Result r = MoneySave::save(ctx.store, set, options);
    if (r.errorCount != 0) {
        oMessage = r.message;
        return false;
    }
    return true;
}

} // namespace
} // namespace sms_rule

void registerSMSRule(RpcDispatcher& d)
{
    using namespace sms_rule;
    ServerClass(d)
        .method(TSMSRule::GetVMonthFeeByDateTime, &GetVMonthFeeByDateTime)
        .method(TSMSRule::GetVMonthFeeByClientID, &GetVMonthFeeByClientID)
        .method(TSMSRule::Save, &Save)
        .method(TSMSRule::DeleteByAutoID, &DeleteByAutoID)
        .method(TSMSRule::GetMaxMonthFeeDataByClientID, &GetMaxMonthFeeDataByClientID)
        .notSupported(TSMSRule::GetMonthFeeTotalInfo)
        .notSupported(TSMSRule::GetSMSMonthFeeInfo);
}
