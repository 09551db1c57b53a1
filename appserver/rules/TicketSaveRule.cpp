#include "CheckoutChecks.h"
#include "ClientPromotionIssue.h"
#include "OnlineECoupons.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/TicketRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The saves of the coupons, the ticket-type goods and the online e-coupons
// (appserver/rules/CheckOutRule.md).
namespace ticket_save_rule {
namespace {

// A coupon goes only while nothing was paid with it: unused, on no checkout, not part of
// an issued package ticket.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_STATE, F_CHECKOUTID, F_PackageTicketIssuingID FROM T_TICKET "
                           u"WHERE F_ID = ?"_s,
                           {aID});
        if (!q.next())
            throw EDatabaseError(u"消费券[%1]不存在"_s.arg(aID));
        if (q.value(0).toInt() != 0 || !q.value(1).toString().isEmpty())
            throw EDatabaseError(u"消费券[%1]已经使用, 不能删除"_s.arg(aID));
        if (!q.value(2).toString().isEmpty())
            throw EDatabaseError(u"套票券不允许删除!"_s);
        ctx.store.exec(u"DELETE FROM T_TICKET WHERE F_ID = ?"_s, {aID});
    });
}

// Issuing, editing, using and giving back coupons: a coupon's state is a money value, so the
// delta is a money set of its own.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // A coupon a checkout used goes back only with that checkout.
    CheckoutChecks::CouponGuard coupons;
    MoneySave::Options options;
    options.applyDeltas = [&coupons](Store& s, const QList<MoneySave::AppliedDelta>& deltas) {
        coupons.before(s, deltas);
        for (const MoneySave::AppliedDelta& d : deltas)
            ClientPromotionIssue::refuseSecondIssue(s, *d.delta);
        for (const MoneySave::AppliedDelta& d : deltas)
            DeltaSave::applyDelta(s, d.table, *d.delta);
        for (const MoneySave::AppliedDelta& d : deltas)
            OnlineECoupons::requireOneCouponPerCode(s, *d.delta);
    };
    options.check = [&coupons](Store& s, const MoneySave::Applied&) { coupons.after(s); };
    const MoneySave::Result r = MoneySave::save(ctx.store, {{u"T_TICKET"_s, aDelta}}, options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

void SaveTicketTypeGoods(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                         QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_TicketTypeGoods"_s, aDelta, oErrorCount, oMessage);
}

// An e-coupon row changes only from the values it was read with, so that two stations
// redeeming one code cannot both succeed; the rules of a tracking row are OnlineECoupons'.
bool SaveOnlineECoupon(ServerContext& ctx, const OleVariant& pvDelta, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(pvDelta);
        if (!delta)
            return;
        OnlineECoupons::Guard guard;
        guard.before(ctx.store, *delta);
        DeltaSave::applyDelta(ctx.store, u"T_ONLINEECoupon"_s, *delta);
        guard.after(ctx.store);
    });
}

} // namespace
} // namespace ticket_save_rule

void registerTicketSaveRule(RpcDispatcher& d)
{
    using namespace ticket_save_rule;
    ServerClass(d)
        .method(TTicketRule::DeleteByID, &DeleteByID)
        .method(TTicketRule::Save, &Save)
        .method(TTicketRule::SaveTicketTypeGoods, &SaveTicketTypeGoods)
        .method(TTicketRule::SaveOnlineECoupon, &SaveOnlineECoupon);
}
