#pragma once

class DataPacket;
class Store;

// A recharge promotion scheme hands a member its coupons once a day: a coupon delta whose new
// rows carry a scheme (F_CLIENTPROMOTIONID) is refused when that scheme already gave one of its
// members a coupon on the row's issue day. Called inside the issuing transaction before the
// rows are stored; two stations processing one scheme at once wait for each other on the
// scheme's day, so the second one finds the first one's coupons and is refused whole.
namespace ClientPromotionIssue {

void refuseSecondIssue(Store& store, const DataPacket& aTicketDelta);

// Which kinds of rows a coupon delta holds: new coupons of a scheme, and any other row.
struct DeltaKinds
{
    bool schemeCoupons = false;
    bool otherRows = false;
};
DeltaKinds kindsOf(const DataPacket& aTicketDelta);

} // namespace ClientPromotionIssue
