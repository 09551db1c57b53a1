#pragma once

#include "CashProMemberPayments.h"
#include "Kiv.CashPro.Types.h"

#include <QString>

#include <functional>

class TClientDataSet;

// Coupons of the newer checkout as payment rows of kind 4 ("用券"). A row is the claim only:
// an issued coupon is marked used, and one made out at the checkout is stored, in the
// commit's transaction (the issued one under its old-value check, so one coupon cannot pay
// two bills); recording or removing a row changes no coupon. A coupon made out now takes its
// id (table 44) when it is recorded, so its rows and the commit name the same coupon.
class TCashProTicketPayments
{
public:
    TCashProTicketPayments() = delete;

    // Right 294; refused, "您无权使用消费券" is told.
    static bool CheckRight();
    // The coupon as it may pay aRest: a cash coupon's amount at most the rest; a discount
    // coupon's percentage is left as it is (capping it by money would grant more discount).
    static TCashProTicket Capped(const TCashProTicket& aTicket, Currency aRest);
    // The remark of a coupon's rows.
    static QString Remark(const TCashProTicket& aTicket, bool aWhole, const QString& aMoneyText);
    // The line's coupon: 0 none, 1 one (oTicket rebuilt from its row), more: several.
    static int LineTicket(TClientDataSet& aList, const QString& aConsumeID,
                          TCashProTicket& oTicket);
    // Records TicketCount rows of the coupon, for the whole bill (aConsumeID empty) or one
    // line; false (told) when the server refused them.
    static bool AddTicketPayments(const TCashProPaymentHost& aHost, const QString& aConsumeID,
                                  bool aWhole, TCashProTicket aTicket);
    // The line's coupon rows go and the new coupon, when one was chosen, is recorded.
    static bool ModifyTicketCheckout(const TCashProPaymentHost& aHost, const QString& aConsumeID,
                                     bool aWhole, const TCashProTicket& aNew);

    // The coupon dialog, as the window opens it: 1 with the chosen coupon (and, for a line
    // that had one, the coupon it had).
    using TOpenTicket = std::function<int(bool aIfReceive, const QString& aGoodsName,
                                          const TCashProTicket* aPrevious, TCashProTicket& oTicket)>;
    // "消费券": a coupon for the whole bill.
    static bool PayWholeBill(const TCashProPaymentHost& aHost, const TOpenTicket& aOpen = {});
    // The line's button "券": refused on a gift line and on a line with several coupons;
    // changes the line's coupon when it has one.
    static bool PayLine(const TCashProPaymentHost& aHost, const QString& aConsumeID,
                        const QString& aGoodsName, Currency aAmount,
                        const TOpenTicket& aOpen = {});
};
