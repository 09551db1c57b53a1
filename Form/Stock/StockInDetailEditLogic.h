#pragma once

#include "OleVariant.h"

#include <QString>

// The server reads of the stock voucher editor (TStockInDetailEdiTForm): its lines, the
// month's stock rows, the units of the shop's items, the lists of its header and the
// voucher number. Its save goes through TStockVoucherSave.
class TStockInDetailEditLogic
{
public:
    TStockInDetailEditLogic() = delete;

    // The saved line aAutoID of the kind; the empty packet for -1.
    static OleVariant Lines(const QString& aKind, int aAutoID);
    static OleVariant Stock(const QString& aMonth, const QString& aShopID);
    static OleVariant Units(const QString& aShopID);
    static OleVariant Depots(const QString& aShopID);
    // The stock-in/out types (base data 12).
    static OleVariant Types();
    static OleVariant Suppliers(const QString& aShopID);
    static QString CurrentMonth(const QString& aShopID);
    // A new voucher number of the kind's number table.
    static QString NewVoucherNumber(int aTable);
};
