#pragma once

#include <QString>

#include <map>

class DataPacket;
class Store;

// The tracking rows of online group-buy codes (T_ONLINEECoupon): one row per code, kept
// from the moment a station asks the pay service about it, so a code redeemed there is
// never lost here. Only a checkout marks a row used (isDone 1); a row goes back to 0 only
// while no checked-out bill holds a coupon of its code. Refusals throw EDatabaseError.
namespace OnlineECoupons {

// A save outside a checkout (a bill's save) marks no tracking row used.
void refuseUse(const QString& aTable, const DataPacket& aDelta);

// The tracking rows a delta touches, read before it is applied and checked after.
class Guard
{
public:
    void before(Store& store, const DataPacket& aDelta);
    void after(Store& store) const;

private:
    struct Row
    {
        bool stored = false;
        int isDone = 0;
        QString code;
    };
    std::map<QString, Row> m_rows; // by F_ID
};

// No two coupon rows carry one online code (F_SNID with F_IsECoupon 1): the code of every
// online coupon the T_TICKET delta inserts or changes is checked once the delta is applied.
void requireOneCouponPerCode(Store& store, const DataPacket& aTicketDelta);

} // namespace OnlineECoupons
