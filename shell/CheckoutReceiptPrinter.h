#pragma once

#include "report/ReportPrint.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class TClientDataSet;
class TReport;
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
    // "Report/CheckOut1.frf" for a 储值卡 checkout when present, else the template named after
    // the checkout type when present, else "Report/CheckOut.frf".
    static QString TemplateFile(const QString& aAppPath, const QString& aCheckoutType);
    // A variable per payment type with its amount; every other known type "0".
    static QList<std::pair<QString, QString>>
    PaymentVariables(const QList<std::pair<QString, QString>>& aPayments,
                     const QStringList& aCheckoutTypeNames);
    // aText with " " + aId appended unless that id is in it already (whole ids compared).
    static QString AddWholeId(const QString& aText, const QString& aId);
    // The bill-id list of a checkout's F_RECEIVEID: the ids in single quotes, joined by ",".
    static QString QuotedReceiveIds(const QString& aReceiveIds);

    struct TMemberSms
    {
        QString cardId, name, sex, endDate;
        QString balance, integral; // the member's F_CANCOSTMONEY and F_INTEGRAL
        QString gatheringSum, checkoutIntegral;
        QList<std::pair<QString, QString>> payments;
    };
    // The checkout SMS of "SMSSetup.ini" filled for the member.
    static QString MemberSmsText(const QString& aAppPath, const TMemberSms& aMember,
                                 const QDateTime& aNow);

private:
    bool load(const QString& aCheckOutID, const QString& aReceiveIds, bool aReprint);
    void print();

    QString FAppPath;
    std::unique_ptr<TClientDataSet> cdsCheckOut, cdsPayment, cdsConsume, cdsConsumeWorker,
        cdsReceive, cdsTicket, cdsClient, cdsMemberByTime, cdsVClientTicket;
    QString m_rooms;
    QString m_handBrands;
};
