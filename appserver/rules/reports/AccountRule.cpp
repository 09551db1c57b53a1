// Income and expense types (T_ACCOUNTTYPE) and entries (T_ACCOUNTDETAIL); the design is in
// docs/server/reports.md.

#include "BackOfficeReads.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/AccountDetailRuleMethods.h"
#include "methods/AccountTypeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "MoneyRounding.h"
#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace account_rule {
namespace {

// A delta's rows as they stand after the change: the new value of a changed field, else the
// value read.
class DeltaRows
{
public:
    explicit DeltaRows(const DataPacket& delta) : m_delta(delta) {}
    // Inserted and modified records, the ones whose values are stored.
    bool stores(int r) const
    {
        const auto s = m_delta.status(r);
        return s == dataset::RecordStatus::Inserted || s == dataset::RecordStatus::Modified;
    }
    OleVariant value(int r, QStringView field) const
    {
        const int f = m_delta.fieldIndex(field);
        if (f < 0)
            return {};
        if (m_delta.status(r) == dataset::RecordStatus::Modified &&
            m_delta.cellState(r, f) == DataPacket::CellState::Unassigned) {
            const int o = m_delta.originalOf(r);
            return o >= 0 ? m_delta.value(o, f) : OleVariant();
        }
        return m_delta.value(r, f);
    }

private:
    const DataPacket& m_delta;
};

// Checks the set, then stores it alone; a refusal answers 1 and its text, storing nothing.
template <class Check>
void saveChecked(ServerContext& ctx, const QString& table, const OleVariant& aDelta,
                 int& oErrorCount, QString& oMessage, Check check)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (delta) {
        const DeltaRows rows(*delta);
        for (int r = 0; r < delta->recordCount(); ++r) {
            if (!rows.stores(r))
                continue;
            if (const QString refusal = check(rows, r); !refusal.isEmpty()) {
                oErrorCount = 1;
                oMessage = refusal;
                return;
            }
        }
    }
    BackOffice::saveOnly(ctx, table, aDelta, oErrorCount, oMessage);
}

OleVariant TypeGetAll(ServerContext& ctx)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsAccountType"_s, {}, {}, u"F_ID"_s);
}

void TypeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveChecked(ctx, u"T_ACCOUNTTYPE"_s, aDelta, oErrorCount, oMessage,
                [](const DeltaRows& rows, int r) {
                    const QString type = rows.value(r, u"F_TYPE").toString();
                    if (type != u"收入"_s && type != u"支出"_s)
                        return u"收支类型[%1]的类型只能是收入或支出"_s.arg(
                            rows.value(r, u"F_ID").toString());
                    return QString();
                });
}

OleVariant DetailGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsAccountDetail"_s, u"F_AUTOID = ?"_s,
                                  {aAutoID});
}

OleVariant DetailGetVByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    const QString shops =
        BackOffice::shopWhere(TAccountDetailRule::GetVByBetweenDate, u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsVAccountDetail"_s,
                                  period + u" AND "_s + shops, binds, u"F_DATETIME, F_AUTOID"_s);
}

// Amounts are kept to the cent, and an entry over several days carries the daily amount the
// days give, rounded once to cents, so that the days add up to the entry as near as cents can.
QString detailRefusal(const DeltaRows& rows, int r)
{
    const QString entry = rows.value(r, u"F_AUTOID").toString();
    const Currency amount = rows.value(r, u"F_AMOUNT").toCurrency();
    if (!HasAtMostCents(amount))
        return u"收支[%1]的金额[%2]最多两位小数"_s.arg(entry, amount.toString());
    const OleVariant start = rows.value(r, u"F_STARTDATETIME");
    const OleVariant end = rows.value(r, u"F_ENDDATETIME");
    if (start.isNull() && end.isNull())
        return {};
    if (start.isNull() || end.isNull())
        return u"收支[%1]的开始日期和结束日期须同时填写"_s.arg(entry);
    const qint64 days =
        start.toDateTime().toDateTime().date().daysTo(end.toDateTime().toDateTime().date());
    if (days < 0)
        return u"收支[%1]的结束日期早于开始日期"_s.arg(entry);
    const Currency daily = ShareToCents(amount, days + 1);
    if (rows.value(r, u"F_AVGAMOUNT").toCurrency() != daily)
        return u"收支[%1]的日均金额应为%2"_s.arg(entry, daily.toString());
    return {};
}

void DetailSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveChecked(ctx, u"T_ACCOUNTDETAIL"_s, aDelta, oErrorCount, oMessage, &detailRefusal);
}

OleVariant TypeGetByID(ServerContext& ctx, const QString& aID)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsAccountType"_s, u"F_ID = ?"_s, {aID});
}

OleVariant DetailGetByID(ServerContext& ctx, const QString& aID)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsAccountDetail"_s, u"F_ID = ?"_s, {aID},
                                  u"F_AUTOID"_s);
}

bool DetailDeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return BackOffice::deleteByKey(ctx, u"T_ACCOUNTDETAIL"_s, u"F_AUTOID"_s, aAutoID, oMessage);
}

// The totals of the period per type, for the summary report; Null when there is nothing.
OleVariant DetailGetSumByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ACCOUNTTYPEID", 10), queryText(u"F_ACCOUNTTYPENAME", 50),
        queryText(u"F_TYPE", 10), queryTyped(u"F_SUM", CatalogueFieldType::Decimal, 15, 2)};
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    const QString shops = BackOffice::shopWhere(TAccountDetailRule::GetSumByBetweenDate,
                                                u"F_SHOPID"_s, aShopID, binds);
    const OleVariant packet = queryPacket(
        ctx.store, fields,
        u"SELECT F_ACCOUNTTYPEID, MAX(F_ACCOUNTTYPENAME), MAX(F_TYPE), SUM(F_AMOUNT) "
        u"FROM V_ACCOUNTDETAIL WHERE "_s +
            period + u" AND "_s + shops + u" GROUP BY F_ACCOUNTTYPEID ORDER BY F_ACCOUNTTYPEID"_s,
        binds);
    const auto rows = DeltaSave::packetIn(packet);
    return rows && rows->recordCount() > 0 ? packet : OleVariant();
}

} // namespace
} // namespace account_rule

void registerAccountRules(RpcDispatcher& d)
{
    using namespace account_rule;
    ServerClass(d)
        .method(TAccountTypeRule::GetAll, &TypeGetAll)
        .method(TAccountTypeRule::GetByID, &TypeGetByID)
        .method(TAccountTypeRule::Save, &TypeSave)
        .method(TAccountDetailRule::GetByAutoID, &DetailGetByAutoID)
        .method(TAccountDetailRule::GetVByBetweenDate, &DetailGetVByBetweenDate)
        .method(TAccountDetailRule::GetByID, &DetailGetByID)
        .method(TAccountDetailRule::Save, &DetailSave)
        .method(TAccountDetailRule::DeleteByAutoID, &DetailDeleteByAutoID)
        .method(TAccountDetailRule::GetSumByBetweenDate, &DetailGetSumByBetweenDate)
        .notSupported(TAccountDetailRule::GetAccountInfo)
        .notSupported(TAccountDetailRule::GetAccountTotalInfo)
        .notSupported(TAccountDetailRule::GetAVGAmountByDate)
        .notSupported(TAccountDetailRule::GetSumAmountByAVGDate);
}
