#include "CheckoutChecks.h"
#include "ClientPromotionIssue.h"
#include "OnlineECoupons.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/TicketRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "DefineUnt.h"
#include "Exception.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

// The saves of the coupons, the ticket-type goods and the online e-coupons
// (docs/server/checkout.md).
namespace ticket_save_rule {
using dataset::CellState;
using dataset::RecordStatus;
namespace {

constexpr int kSchemeCouponRight = 264;
constexpr std::array kPlainCouponRights{146, 148, 294};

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

// What the back office's coupon save keeps, whatever a station sends: a coupon is made out
// unused under a key the server issued, a used coupon keeps its value, state and validity,
// and a printed number names one plain coupon of the shop.
class CouponIssueGuard
{
public:
    explicit CouponIssueGuard(const ServerContext& ctx) : m_ctx(ctx) {}

    // Reads the coupons the delta touches as they are stored, before it is applied.
    void before(Store& store, const DataPacket& delta)
    {
        const int id = delta.fieldIndex(u"F_ID");
        const int shopField = delta.fieldIndex(u"F_SENDSHOPID");
        DeltaSave::forEachChange(delta, [&](RecordStatus st, int r, int original) {
            QString key = cigText(delta, r, id);
            if (key.isEmpty() && original >= 0)
                key = cigText(delta, original, id);
            if (st == RecordStatus::Inserted) {
                requireIssued(store, key, cigText(delta, r, shopField));
                m_inserted.append(key);
            }
            if (!key.isEmpty() && !m_before.contains(key)) {
                m_before.insert(key, read(store, key));
                m_order.append(key);
            }
        });
        // Two stations issuing numbers of one shop at once take turns, so that each sees
        // the other's numbers.
        IdCounter::reserveWithin(store, u"T_TICKET.F_SNID"_s, QString(), 1);
    }

    // Refuses the set when a coupon ended in a state the back office may not give it.
    void after(Store& store) const
    {
        for (const QString& key : m_order) {
            const Stored was = m_before.value(key);
            const Stored now = read(store, key);
            if (!was.exists && now.exists && now.values.value(0).toInt() != 0)
                throw EDatabaseError(u"【消费券:%1】新增时只能是未使用状态 (表 T_TICKET)"_s.arg(
                    now.number.isEmpty() ? key : now.number));
            if (was.exists && was.values.value(0).toInt() == 1 &&
                (!now.exists || now.values != was.values))
                throw EDatabaseError(u"【消费券:%1】已经使用，不能编辑操作！ (表 T_TICKET)"_s.arg(
                    was.number.isEmpty() ? key : was.number));
            if (now.exists && !now.online && !now.number.isEmpty() &&
                (!was.exists || was.number != now.number || was.shop != now.shop)) {
                QSqlQuery q = store.exec(
                    u"SELECT COUNT(*) FROM T_TICKET WHERE F_SNID = ? AND "
                    u"COALESCE(F_SENDSHOPID, '') = ? AND COALESCE(F_IsECoupon, 0) <> 1"_s,
                    {now.number, now.shop});
                if (q.next() && q.value(0).toInt() > 1)
                    throw EDatabaseError(u"【消费券:%1】已经存在! (表 T_TICKET)"_s.arg(now.number));
            }
        }
    }

    // The keys of the new coupons, in the set's order.
    const QStringList& inserted() const { return m_inserted; }

private:
    // A new coupon's key is one the server handed out (GetNewStringIDByShop,
    // GetNewStringIDSByShop): the shop, "-" and the number in the table's width, no higher
    // than the shop's counter has reached (a station of another server puts "Z" in front),
    // for a shop the acting user acts on and the coupon's own; and each key is taken once.
    // Placeholders (the batch's positions 1, 2, ..., a bill's -10000) and keys made up are
    // refused.
    void requireIssued(Store& store, const QString& key, const QString& couponShop) const
    {
        static const QRegularExpression form(u"^(Z?)(?:([^-]+)-)?([0-9]+)$"_s);
        const QRegularExpressionMatch m = form.match(key);
        const int width = keyDigitsOf(u"T_TICKET"_s);
        const QString shop = m.captured(2);
        const QString digits = m.captured(3);
        bool issued =
            m.hasMatch() && !digits.isEmpty() && (m.captured(1).isEmpty() || !m_ctx.isMiddleWare);
        const qint64 number = issued ? digits.toLongLong(&issued) : 0;
        issued = issued && number > 0 && u"%1"_s.arg(number, width, 10, QChar(u'0')) == digits &&
                 m_ctx.actor().mayActOnShop(shop) &&
                 (shop.isEmpty() || couponShop.isEmpty() || couponShop == shop);
        if (issued) {
            QSqlQuery q =
                store.exec(u"SELECT F_VALUE FROM KIV_IDCOUNTER WHERE F_NAME = ? AND F_SHOPID = ?"_s,
                           {u"T_TICKET"_s, shop});
            issued = q.next() && number <= q.value(0).toLongLong();
        }
        if (!issued)
            throw EDatabaseError(
                u"消费券[%1]没有正式编号, 不能保存 (表 T_TICKET)"_s.arg(key.left(30)));
        if (MoneySave::isDone(store, kIssuedKeyKind, key))
            throw EDatabaseError(
                u"消费券[%1]的编号已经用过, 不能保存 (表 T_TICKET)"_s.arg(key.left(30)));
        MoneySave::claim(store, kIssuedKeyKind, key);
    }

    static inline const QString kIssuedKeyKind = u"T_TICKET.F_ID"_s;

    struct Stored
    {
        bool exists = false;
        QVariantList values; // F_STATE, F_MONEY, F_OLDMONEY, F_STARTDATE, F_ENDDATE
        QString number;
        QString shop;
        bool online = false;
    };

    static QString cigText(const DataPacket& d, int record, int field)
    {
        if (field < 0 || record < 0 || d.cellState(record, field) != CellState::Value)
            return {};
        return d.value(record, field).toString().trimmed();
    }

    static Stored read(Store& store, const QString& key)
    {
        QSqlQuery q = store.exec(
            u"SELECT F_STATE, F_MONEY, F_OLDMONEY, F_STARTDATE, F_ENDDATE, F_SNID, "
            u"COALESCE(F_SENDSHOPID, ''), COALESCE(F_IsECoupon, 0) FROM T_TICKET WHERE F_ID = ?"_s,
            {key});
        Stored s;
        if (!q.next())
            return s;
        s.exists = true;
        for (int i = 0; i < 5; ++i)
            s.values << q.value(i);
        s.number = q.value(5).toString().trimmed();
        s.shop = q.value(6).toString().trimmed();
        s.online = q.value(7).toInt() == 1;
        return s;
    }

    const ServerContext& m_ctx;
    QHash<QString, Stored> m_before;
    QStringList m_order; // the keys in the set's order, so that a refusal names the first
    QStringList m_inserted;
};

// Issuing, editing, using and giving back coupons: a coupon's state is a money value, so the
// delta is a money set of its own. A batch is one call; its first new key, issued by the
// server once before the first attempt, is the operation's id, so that a retry of a batch
// that was stored stores nothing twice.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // A coupon a checkout used goes back only with that checkout.
    CheckoutChecks::CouponGuard coupons;
    CouponIssueGuard issue(ctx);
    MoneySave::Options options;
    QStringList newKeys;
    if (const auto delta = DeltaSave::packetIn(aDelta)) {
        // The gate lets any of the coupon rights through; which one the call needs depends
        // on its rows: a scheme's coupons are the promotion operator's (264), the rest
        // the coupon clerk's or the checkout's.
        const ClientPromotionIssue::DeltaKinds kinds = ClientPromotionIssue::kindsOf(*delta);
        if (kinds.schemeCoupons && !holdsOrTakesRight(ctx, kSchemeCouponRight))
            throw EAccessDenied(u"您没有此操作的权限!"_s);
        if (kinds.otherRows &&
            !holdsOrTakesAnyRight(
                ctx, {kPlainCouponRights[0], kPlainCouponRights[1], kPlainCouponRights[2]}))
            throw EAccessDenied(u"您没有此操作的权限!"_s);
        const int id = delta->fieldIndex(u"F_ID");
        for (int r = 0; id >= 0 && r < delta->recordCount(); ++r) {
            if (delta->status(r) != RecordStatus::Inserted ||
                delta->cellState(r, id) != CellState::Value)
                continue;
            newKeys << delta->value(r, id).toString().trimmed();
        }
    }
    if (!newKeys.isEmpty()) {
        options.operationKind = u"TTicketRule.Save"_s;
        options.operationId = newKeys.first();
        // The id is a coupon's key: a repeat is the same batch only when its coupons are
        // the stored ones.
        options.repeated = [&newKeys](Store& s, const QList<DeltaSave::ChangeSetRow>&) {
            for (const QString& key : std::as_const(newKeys)) {
                QSqlQuery q = s.exec(u"SELECT 1 FROM T_TICKET WHERE F_ID = ?"_s, {key});
                if (!q.next())
                    throw EDatabaseError(
                        u"消费券[%1]的编号已经用过, 不能保存 (表 T_TICKET)"_s.arg(key));
            }
        };
    }
    options.applyDeltas = [&coupons, &issue](Store& s,
                                             const QList<MoneySave::AppliedDelta>& deltas) {
        coupons.before(s, deltas);
        for (const MoneySave::AppliedDelta& d : deltas) {
            issue.before(s, *d.delta);
            ClientPromotionIssue::refuseSecondIssue(s, *d.delta);
        }
        for (const MoneySave::AppliedDelta& d : deltas)
            DeltaSave::applyDelta(s, d.table, *d.delta);
        for (const MoneySave::AppliedDelta& d : deltas)
            OnlineECoupons::requireOneCouponPerCode(s, *d.delta);
    };
    options.check = [&coupons, &issue](Store& s, const MoneySave::Applied&) {
        coupons.after(s);
        issue.after(s);
    };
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
