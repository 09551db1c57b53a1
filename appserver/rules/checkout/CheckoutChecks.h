#pragma once

#include "store/DeltaSave.h"
#include "store/MoneySave.h"

#include <QString>
#include <QStringList>

#include <map>

class Store;

// What the server works out for itself of a checkout's change set, whoever built it (the
// classic cashier's set, the newer checkout's): read over the set's tables, never over the
// order a station lists them in. Written down in docs/server/checkout.md.
namespace CheckoutChecks {

// The F_ID of the one T_CHECKOUT row the set inserts; empty when it inserts none. A set
// inserting two is refused (EDatabaseError).
QString newCheckoutId(const QList<DeltaSave::ChangeSetRow>& rows);

// The receives the set gives the checkout aCheckoutID (F_CHECKOUTID, or F_PRIORCHECKOUTID of
// a prior checkout), sorted.
QStringList receivesClosedBy(const QList<DeltaSave::ChangeSetRow>& rows,
                             const QString& aCheckoutID);

// A repeat of a stored checkout id: the stored checkout must hold exactly the receives the
// set gives it, else the id was used for another bill ("结帐单号[%1]已用于其他账单").
void requireSameBills(Store& store, const QList<DeltaSave::ChangeSetRow>& rows,
                      const QString& aCheckoutID);

// Inside the transaction, after the set was applied: the checkout's totals against its own
// lines, payments and credit, the odd amount against the shop's setting, its time, the
// balances and counts it took against what it was paid with; then the server's own part
// (the introducer's points, the credit owed), stored through the money routine.
void check(Store& store, const MoneySave::Applied& applied, const QString& aCheckoutID);

// The coupons a set touches, held and read as stored before the set is applied and checked
// once it is: in a checkout a coupon goes only from unused and of no checkout to used by that
// checkout (or stays unused and of none); outside one (empty checkout id), a coupon a checkout
// used keeps its state and its checkout, and none is given a checkout. Only taking the
// checkout back gives its coupons back. Refusals throw EDatabaseError.
class CouponGuard
{
public:
    explicit CouponGuard(QString aCheckoutID = {});
    void before(Store& store, const QList<MoneySave::AppliedDelta>& deltas);
    void after(Store& store) const;

private:
    struct Coupon
    {
        bool stored = false;
        int state = 0;
        QString checkout;
    };
    QString m_checkout;
    std::map<QString, Coupon> m_before; // by F_ID
};

} // namespace CheckoutChecks
