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

} // namespace ClientPromotionIssue
