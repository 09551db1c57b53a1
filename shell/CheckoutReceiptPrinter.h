#pragma once

#include "report/ReportPrint.h"

#include <QString>

#include <functional>
#include <memory>

class TStoredCheckoutReceipt;
struct TMainPromData;

// Prints a checkout receipt without a cashier's window: a reprint of a stored checkout and
// the automatic print of an online checkout, both read from the server's recent checkout
// data and printed once through the report engine on the default printer.
class TCheckoutReceiptPrinter
{
public:
    // aAppPath: the program folder whose "Report" holds the templates.
    explicit TCheckoutReceiptPrinter(const QString& aAppPath = QString());
    ~TCheckoutReceiptPrinter();

    // Where the receipt goes (tests print into a PDF file).
    TReportPrintOptions PrintOptions;

    // True when printed; otherwise oMessage says why ("超过打印账单时限,无法打印！" when the
    // checkout is no longer in the recent data, "补打结账单出错!" on any failure).
    bool PrintCheckOutByID(const QString& aCheckOutID, QString& oMessage);
    // The relay's online checkout: printed, then the member's SMS; a failure (a checkout not
    // found among them: nothing is printed) goes to aLog as (job, text).
    void PrintOnlineCheckout(const TMainPromData& aData,
                             const std::function<void(const QString&, const QString&)>& aLog);

    // ---- the rules, for the tests
    // aText with " " + aId appended unless that id is in it already (whole ids compared).
    static QString AddWholeId(const QString& aText, const QString& aId);

private:
    bool load(const QString& aCheckOutID, const QString& aReceiveIds);
    void print();

    QString FAppPath;
    std::unique_ptr<TStoredCheckoutReceipt> m_receipt;
    QString m_rooms;
    QString m_handBrands;
};
