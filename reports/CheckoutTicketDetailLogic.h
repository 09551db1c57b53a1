#pragma once

#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// What "消费券使用明细" does without its window: the server read, the group-buy mark and the
// answer to "查看账单明细".
class TCheckoutTicketDetailLogic
{
public:
    // The coupons used at checkout by the shops (quoted, joined by ",") in the period.
    static OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops);
    // "√" for a group-buy coupon (1), nothing for any other value.
    static QString ECouponText(int aValue);
    // The group-buy mark on the loaded rows' field.
    static void ShowECouponMark(TClientDataSet& aRows);
    // The message for a coupon row that went to no checkout; empty when its bill can be shown.
    static QString BillDetailRefusal(const QString& aCheckOutID);
};
