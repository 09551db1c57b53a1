/*
 * Charges members a month fee for text messages. Save receives two deltas, the new fee rows and
 * the changed member rows, and copies them into plain structs, refusing record kinds and columns
 * it does not expect. It then matches fee to member by card id and checks the balances before the
 * first write. Only after that does it write T_SMSMONTHFEE, T_CLIENT and T_MONEYLOG, all inside
 * one RuleTransaction::save. Failure is signalled by throwing from any step.
 */
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/SMSRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/Store.h"

#include "Currency.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <map>

using namespace Qt::StringLiterals;
using dataset::CellState;
using dataset::RecordStatus;

namespace sms_rule {
namespace {

struct SmsFeeRow
{
    // Comes from the station's packet and is not drawn from a counter here; the balance log later
    // refers to the fee by this number.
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
    // These four lists run in parallel: index i in each describes the same column. Append to all
    // of them or to none.
    QList<QString> columns;
    QList<OleVariant> oldValues;
    QList<OleVariant> newValues;
    QList<bool> assigned;
    // Set only when the delta has the F_CANCOSTMONEY column. If the station left that cell
    // unassigned, newMoney repeats oldMoney and the balance counts as unchanged.
    OleVariant oldMoney;
    OleVariant newMoney;
};

// The member columns a month fee may change; any other change is refused.
const QStringList& smsMemberColumns()
{
    // F_CANCOSTMONEY must stay first, because smsMemberChanges recognises the balance by index 0.
    // A column added here also needs its type in smsColumnType, which otherwise treats it as
    // SmallInt.
    static const QStringList columns{u"F_CANCOSTMONEY"_s, u"F_LASTMonthFeeDateTime"_s,
                                     u"F_ISSMSMONTHFEE"_s, u"F_ISSMSAWOKE"_s};
    return columns;
}

// Compares case-sensitively, which works because the names passed in are the spellings from
// smsMemberColumns and not those of the packet.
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
    // A column missing from the packet reads as an empty OleVariant instead of failing; whether
    // that is acceptable is decided by the caller's own checks.
    const int f = aDelta.fieldIndex(aField);
    return f >= 0 ? aDelta.value(aRecord, f) : OleVariant();
}

QList<SmsFeeRow> smsFeeRows(const DataPacket* aFees)
{
    QList<SmsFeeRow> rows;
    // No packet means no fee rows, not an error; the comparison with the member changes in Save
    // still applies.
    if (!aFees)
        return rows;
    for (int r = 0; r < aFees->recordCount(); ++r) {
        const RecordStatus status = aFees->status(r);
        if (status == RecordStatus::Unmodified || status == RecordStatus::Dropped)
            continue;
        // Original records are refused here too, along with Modified and Deleted ones.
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
        // Zero and negative fees are refused, so a fee row can never raise a balance.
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
    // Holds the last Original record seen, for a Modified record that carries no link to its
    // original.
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
        // Cleared so that a later Modified record cannot pick up the old values of a different
        // member.
        pendingOriginal = -1;
        if (original < 0)
            throw EConvertError(u"修改的记录没有原值"_s);
        SmsMemberChange change;
        // The id is read from the original, since a changed record may leave unchanged cells
        // unassigned.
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
            // Columns outside the list are tolerated while unassigned. F_ID may be assigned, but
            // only with the value it already had.
            if (known < 0) {
                if (assigned && name.compare(u"F_ID"_s, Qt::CaseInsensitive) != 0)
                    throw EDatabaseError(u"短信月费不能修改会员的 "_s + name);
                if (assigned && aClients->value(r, f).toString() != change.id)
                    throw EDatabaseError(u"短信月费不能修改会员的 "_s + name);
                continue;
            }
            // Unassigned columns are recorded as well: they are not written, but their old values
            // still take part in the WHERE of smsUpdateMember.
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
    // If the balance goes from 100 to 90 and F_ISSMSAWOKE was read as 1 and not assigned, SET gets
    // only the balance, while WHERE gets F_ID, the balance 100 and F_ISSMSAWOKE 1.
    for (qsizetype i = 0; i < aChange.columns.size(); ++i) {
        const QString& column = aChange.columns.at(i);
        const CatalogueFieldType type = smsColumnType(column);
        if (aChange.assigned.at(i)) {
            sets << column + u" = ?"_s;
            setValues << storeValue(driver, aChange.newValues.at(i), type);
        }
        // In SQL a comparison with NULL by = is never true, so an old NULL needs IS NULL and takes
        // no bind value.
        if (aChange.oldValues.at(i).isNull()) {
            where << column + u" IS NULL"_s;
        } else {
            where << column + u" = ?"_s;
            whereValues << storeValue(driver, aChange.oldValues.at(i), type);
        }
    }
    // With nothing assigned there is no statement to run, and the old values are then not checked
    // either.
    if (sets.isEmpty())
        return;
    QSqlQuery q = aStore.exec(u"UPDATE T_CLIENT SET %1 WHERE %2"_s.arg(
                                  sets.join(u", "_s), where.join(u" AND "_s)),
                              setValues + whereValues);
    // No row hit means that the member is gone or one of the compared values has changed. The
    // exception also gives up the fee rows inserted before it.
    if (q.numRowsAffected() != 1)
        throw EDatabaseError(u"会员[%1]的记录已被其他用户修改, 请重新读取"_s.arg(aChange.id));
}

// The fee rows, the members' changes and one balance-log row per charged member in one
// transaction; a member's balance may only fall by exactly the fee charged to it.
void Save(ServerContext& ctx, const OleVariant& aFeeDelta, const OleVariant& aClientDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TSMSRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto feePacket = DeltaSave::packetIn(aFeeDelta);
        const auto clientPacket = DeltaSave::packetIn(aClientDelta);
        const QList<SmsFeeRow> fees = smsFeeRows(feePacket.get());
        const QList<SmsMemberChange> changes = smsMemberChanges(clientPacket.get());

        // Holds pointers into fees, and charged below holds pointers into changes, so both lists
        // must stay in place and unaltered until the log rows are written. A second fee for one
        // member is refused, because a balance change is checked against a single fee.
        std::map<QString, const SmsFeeRow*> feeOf;
        for (const SmsFeeRow& fee : fees)
            if (!feeOf.emplace(fee.clientId, &fee).second)
                throw EDatabaseError(u"会员[%1]本次有多条短信月费"_s.arg(fee.clientId));
        std::map<QString, const SmsMemberChange*> charged;
        for (const SmsMemberChange& change : changes) {
            const Currency oldMoney = change.oldMoney.toCurrency();
            const Currency newMoney = change.newMoney.toCurrency();
            const auto fee = feeOf.find(change.id);
            // A change that leaves the balance alone, such as one of the flags only, is allowed as
            // long as no fee names that member.
            if (oldMoney == newMoney) {
                if (fee != feeOf.end())
                    throw EDatabaseError(u"会员[%1]的余额与短信月费不符"_s.arg(change.id));
                continue;
            }
            // With an old balance of 100.00 and a fee of 10.00, only 90.00 is accepted as the new
            // balance; a changed balance without a fee is refused.
            if (fee == feeOf.end() || oldMoney - fee->second->fee != newMoney)
                throw EDatabaseError(u"会员[%1]的余额与短信月费不符"_s.arg(change.id));
            charged.emplace(change.id, &change);
        }
        // Each key in charged was found in feeOf, so equal sizes mean that every fee has its
        // balance change. A fee for a member absent from the client delta is caught here.
        if (charged.size() != feeOf.size())
            throw EDatabaseError(u"短信月费没有对应的会员余额变化"_s);

        const QString logTable = tableNameOf(130);
        // The arithmetic takes the reserved number as the last of the block: 57 returned for three
        // members gives 55, 56 and 57.
        qint64 nextLogId = 0;
        if (!charged.empty())
            nextLogId =
                IdCounter::reserveWithin(ctx.store, logTable, QString(), int(charged.size())) -
                qint64(charged.size()) + 1;

        const StoreDriver& driver = ctx.store.driver();
        for (const SmsFeeRow& fee : fees)
            ctx.store.exec(u"INSERT INTO T_SMSMONTHFEE (F_AUTOID, F_DATETIME, F_FEE, F_CLIENTID, "
                           "F_SHOPID, F_USERID, F_REMARK) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                           {fee.autoId,
                            storeValue(driver, fee.dateTime, CatalogueFieldType::DateTime),
                            storeValue(driver, OleVariant(fee.fee), CatalogueFieldType::Decimal),
                            fee.clientId, fee.shopId, fee.userId, fee.remark});
        // Runs over all changes and not just the charged ones, so that flag-only changes are
        // stored too.
        for (const SmsMemberChange& change : changes)
            smsUpdateMember(ctx.store, change);
        for (const auto& [id, change] : charged) {
            const SmsFeeRow& fee = *feeOf.at(id);
            // Pads with zeros on the left to the table's key width: 57 at a width of 8 would
            // become 00000057.
            const QString logId = u"%1"_s.arg(qlonglong(nextLogId++), keyDigitsOf(logTable), 10,
                                              QChar(u'0'));
            // The log row takes its date, shop and user from the fee, and F_KEYID holds the fee's
            // F_AUTOID, which ties the two rows together.
            ctx.store.exec(
                u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, F_CURMONEY, "
                "F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {logId, storeValue(driver, fee.dateTime, CatalogueFieldType::DateTime), id,
                 storeValue(driver, change->oldMoney, CatalogueFieldType::Decimal),
                 storeValue(driver, change->newMoney, CatalogueFieldType::Decimal),
                 u"短信月费"_s, QString::number(fee.autoId), fee.shopId, fee.userId});
        }
    });
}

} // namespace
} // namespace sms_rule

void registerSMSRule(RpcDispatcher& d)
{
    using namespace sms_rule;
    ServerClass(d).method(TSMSRule::Save, &Save);
}
