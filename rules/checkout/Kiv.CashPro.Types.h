#pragma once

#include "Currency.h"

#include <QString>

// The records the newer cashier's window, its dialogs and its checkout transaction hand each
// other. Amounts are Currency.

// The paying member: who pays, how much from the card, what is left, and for a time card the
// item and count paid.
struct TOutClientInfo {
    QString ClientID;
    QString ClientName;
    Currency ClientPayMoney;     // taken from the card
    Currency ClientGetIntegral;  // points earned
    Currency ClientCanCostMoney; // balance left
    bool IsTime = false;         // paid by a time card's counts
    QString GoodsID;
    Currency Count;
    Currency OriginPrice;
    Currency TimePrice;
    QString GoodsName;
    bool IsReadCard = false; // the card was swiped
    QString OpenID;          // the member's WeChat open id
    QString PayID;           // the payment row
    bool IsVIPPrice = false;
    Currency ClientActualRebate; // the member's discount in percent
};

// Empty texts, zero amounts, false flags.
void ClearOutClientInfo(TOutClientInfo& aInfo);

// The kinds of a coupon (the coupon type's F_FACTORTYPE); -1 when none was chosen.
enum TCashProTicketKind {
    ctkNone = -1,
    ctkCash = 0,         // "抵金券": its amount pays part of the bill
    ctkBillRebate = 1,   // "整单折扣券": a discount of the whole bill
    ctkSingleRebate = 2, // "单品折扣券": a discount of one item
};

// One coupon on a bill. A default record is "none chosen".
struct TCashProTicket {
    QString TicketId;     // the code of an issued coupon
    QString TicketAutoID; // the id of a coupon made out at the checkout
    int TicketType = ctkNone;
    QString TicketTypeName;
    int TicketCount = 0;
    Currency TicketMoney; // a cash coupon's amount, a discount coupon's percentage
    int TicketConsumeType = -1;
    QString TicketTypeID;
    QString GoodsName;

    friend bool operator==(const TCashProTicket&, const TCashProTicket&) = default;
};

// The kind's text ("抵金券", "整单折扣券", "单品折扣券"); empty for any other value.
QString CashProTicketKindText(int aKind);
void CopyCashProTicket(const TCashProTicket& aSource, TCashProTicket& aTarget);

// The totals of the ticked lines of a checkout.
struct TCashConsumeSum {
    Currency ReceivableSum;
    Currency TicketMoney;
    Currency GatheringSum;
    Currency RebateMoney;
};
