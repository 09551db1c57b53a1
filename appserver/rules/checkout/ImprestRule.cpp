// The cashier's float (T_IMPREST): one amount a user, shop and business day, the station
// changing the day's row when it is set again (design in docs/server/checkout.md, "Float").

#include "RuleTransaction.h"
#include "Rules.h"

#include "BillStore.h"
#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace imprest_rule {
namespace {

using T = CatalogueFieldType;

// The user's float rows of the shop between the bounds, the newest first: the station takes
// the first row for the last float.
OleVariant GetOneDayImprestData(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aUserName,
                                const QString& aShopID)
{
    // Sizes tie in with the save below: newId keeps at most 30 characters for F_ID, and an insert
    // cuts the user to 20 and the remark to 250. Change them together.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 30},
        {.name = u"F_MONEY"_s, .type = T::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_USERNAME"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_REMARK"_s, .size = 250},
    };
    // Both bounds are inclusive, built by the same helper with false for the lower and true for
    // the upper. F_ID settles the order of rows that share one F_DATETIME.
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_IMPREST"_s,
        {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]},
        u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_USERNAME = ? AND F_SHOPID = ?"_s,
        {BillStore::dateBound(aStartDate, false), BillStore::dateBound(aEndDate, true), aUserName,
         aShopID},
        u"F_DATETIME DESC, F_ID DESC"_s);
    return OleVariant(packetOf(rows));
}

// Reads a delta's cells by field name. It holds a reference only, so the packet must outlive it;
// SaveImprestDelta keeps both in the same scope.
class ImprestDelta
{
public:
    explicit ImprestDelta(const DataPacket& delta) : m_delta(delta) {}
    // A field the delta doesn't carry reads as an empty variant instead of failing, so an insert
    // without F_DATETIME gets the current time through at().
    OleVariant value(int r, const QString& f) const
    {
        const int i = m_delta.fieldIndex(f);
        return i >= 0 ? m_delta.value(r, i) : OleVariant();
    }
    // Whether the modified record r sets field f.
    bool sets(int r, const QString& f) const
    {
        // Any state but Unassigned counts as set; a field missing from the packet counts as not
        // set.
        const int i = m_delta.fieldIndex(f);
        return i >= 0 && m_delta.cellState(r, i) != DataPacket::CellState::Unassigned;
    }

private:
    const DataPacket& m_delta;
};

QString newId(Store& store, const QString& shop)
{
    // The shop followed by its counter padded to 12 digits: shop "01" with 42 gives
    // "01000000000042". Cutting from the left keeps the counter digits, the part that tells one
    // shop's ids apart.
    const qint64 n = IdCounter::reserveWithin(store, u"T_IMPREST"_s, shop, 1);
    return u"%1%2"_s.arg(shop).arg(qlonglong(n), 12, 10, QChar(u'0')).right(30);
}

// New rows get their id here and the time now when they came without one. A changed row
// keeps its user and shop and is found by its key and the amount and time it was read with,
// so two stations setting one float cannot both win. Rows are never deleted.
void SaveImprestDelta(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                      QString& oMessage)
{
    RuleTransaction::save(
        ctx.store, u"TCheckOutRule.SaveImprestDelta"_s, oErrorCount, oMessage, [&] {
            // Without a packet nothing is written and no error is raised here.
            const auto delta = DeltaSave::packetIn(aDelta);
            if (!delta)
                return;
            const ImprestDelta d(*delta);
            const StoreDriver& driver = ctx.store.driver();
            // The new amount and the amount compared in the UPDATE's WHERE both pass through this
            // conversion, so the two have the same form; at() does the same for times.
            const auto money = [&](const OleVariant& v) {
                return storeValue(driver, OleVariant(v.toCurrency()), T::Decimal);
            };
            const auto at = [&](const OleVariant& v) {
                return storeValue(driver, v.isNull() ? OleVariant(Clock::now()) : v, T::DateTime);
            };
            // Rows of other statuses are passed over. A modified row's original is a record of
            // this same packet, reached by its index. The first throw ends the loop, so later rows
            // are not tried.
            for (int r = 0; r < delta->recordCount(); ++r) {
                const auto status = delta->status(r);
                if (status == dataset::RecordStatus::Inserted) {
                    const QString shop = d.value(r, u"F_SHOPID"_s).toString();
                    ctx.store.exec(u"INSERT INTO T_IMPREST (F_ID, F_MONEY, F_DATETIME, F_USERNAME, "
                                   u"F_SHOPID, F_REMARK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                                   {newId(ctx.store, shop), money(d.value(r, u"F_MONEY"_s)),
                                    at(d.value(r, u"F_DATETIME"_s)),
                                    d.value(r, u"F_USERNAME"_s).toString().left(20), shop,
                                    d.value(r, u"F_REMARK"_s).toString().left(250)});
                } else if (status == dataset::RecordStatus::Modified) {
                    const int o = delta->originalOf(r);
                    if (o < 0)
                        throw EDatabaseError(u"备用金记录缺少原值 (表 T_IMPREST)"_s);
                    // Sending one of these fields again with its old value is accepted; only a
                    // different value is refused.
                    for (const QString& kept : {u"F_ID"_s, u"F_USERNAME"_s, u"F_SHOPID"_s})
                        if (d.sets(r, kept) && d.value(r, kept) != d.value(o, kept))
                            throw EDatabaseError(
                                u"备用金记录的编号、操作员和店号不能修改 (表 T_IMPREST)"_s);
                    // A modified record may leave unchanged fields unassigned, so those come from
                    // the original. If only F_MONEY is set, 500 to 300, the UPDATE writes 300 with
                    // the old time and remark.
                    const auto now = [&](const QString& f) {
                        return d.sets(r, f) ? d.value(r, f) : d.value(o, f);
                    };
                    QSqlQuery q = ctx.store.exec(
                        u"UPDATE T_IMPREST SET F_MONEY = ?, F_DATETIME = ?, F_REMARK = ? "
                        u"WHERE F_ID = ? AND F_USERNAME = ? AND F_SHOPID = ? AND F_MONEY = ? "
                        u"AND F_DATETIME = ?"_s,
                        {money(now(u"F_MONEY"_s)), at(now(u"F_DATETIME"_s)),
                         now(u"F_REMARK"_s).toString().left(250), d.value(o, u"F_ID"_s).toString(),
                         d.value(o, u"F_USERNAME"_s).toString(),
                         d.value(o, u"F_SHOPID"_s).toString(), money(d.value(o, u"F_MONEY"_s)),
                         at(d.value(o, u"F_DATETIME"_s))});
                    // Say two stations both read 500 and the first stores 300: the second still
                    // looks for 500, matches no row and gets 0 here. Qt's -1 for an unknown count
                    // is refused as well.
                    if (q.numRowsAffected() != 1)
                        throw EDatabaseError(
                            u"备用金记录已被修改或不存在, 请重新打开 (表 T_IMPREST)"_s);
                } else if (status == dataset::RecordStatus::Deleted) {
                    throw EDatabaseError(u"备用金记录不能删除 (表 T_IMPREST)"_s);
                }
            }
        });
}

} // namespace
} // namespace imprest_rule

// Stands outside the unnamed namespace because it is called from elsewhere; the handlers
// themselves are reachable only through the pointers registered here.
void registerImprestRule(RpcDispatcher& d)
{
    using namespace imprest_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetOneDayImprestData, &GetOneDayImprestData)
        .method(TCheckOutRule::SaveImprestDelta, &SaveImprestDelta);
}
