#pragma once

#include "KivPay.h"

#include <QString>

#include <memory>

class TClientDataSet;

// The scan-to-pay record (T_MICROPAY) of one order the pay service ("岚朔支付") named paid:
// one row "支付成功" in the layout the application server stores, made the same way for the
// checkout's and the recharge's payments. The caller saves its delta.
struct TKivPayRecord
{
    QString MicroPayID;
    TKivPayInfo Info;
    QString Remark;     // cut to the column
    QString ReceiveIDs; // the bills it paid ("," between), empty for a recharge
    QString RequestID;  // the pay service's request id (F_BUYORDERID)
    QString ShopID;
    QString User;
};
std::unique_ptr<TClientDataSet> KivPaidRecord(const TKivPayRecord& aRecord);
