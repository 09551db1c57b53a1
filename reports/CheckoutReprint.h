#pragma once

#include "Currency.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QWidget;
class TCheckoutPrintSet;
class TClientDataSet;
class TDataSetGrid;
class TReport;

// The business-flow list's row a reprint is made for: the checkout, its member, its type
// text, bill ids, room and hand tag, and every field of the row by name as text (the list has
// a column per payment type, named as the type).
struct TCheckoutReprintRow
{
    QString CheckOutID;
    QString ClientID;
    QString Type;
    QString ReceiveID;
    QString RoomID;
    QString HandBrandID;
    QString Gathering;
    QHash<QString, QString> Fields;

    // The current row of the list (F_ID, F_CLIENTID, F_TYPE, F_RECEIVEID, F_ROOMID,
    // F_HANDBRANDID, F_GATHERING and all the others); empty for an empty or closed list.
    static TCheckoutReprintRow FromList(const TClientDataSet& aList);
    bool IsEmpty() const { return CheckOutID.isEmpty(); }
};

// A prepared reprint: the datasets it reads (the stored checkout, read again from the server)
// and the report over them, pages prepared.
struct TCheckoutReprintJob
{
    TCheckoutReprintJob();
    ~TCheckoutReprintJob();
    std::unique_ptr<TCheckoutPrintSet> Set;
    std::unique_ptr<TClientDataSet> Payments; // F_TYPE, F_CHECKOUTID, F_GATHERING
    std::unique_ptr<TReport> Report;
    QString TemplateFile;
    int PrintCount = 0; // the server's count with this print, 0 when not counted
};

// The business-flow list's reprints: the checkout receipt ("结账单补打"), the visual member card
// ("可视卡补打") and the shoe-bar receipt ("鞋吧结账单补打"). A reprint changes no stored row
// but the print log.
class TCheckoutReprint
{
public:
    TCheckoutReprint() = delete;

    // "结账单补打": with the shop parameter EnableNewCheckout the receipt window of the newer
    // checkout (count 1, following, designable with Shift, not printing by itself); otherwise
    // the classic receipt: previewed, or with Shift its template in the designer. False when
    // nothing was shown (an empty list, no receipt window installed).
    static bool ReprintCheckOutReceipt(QWidget* aOwner, const TCheckoutReprintRow& aRow,
                                       bool aShift);
    // "可视卡补打": "Report/ViewCard.frf" for a 储值卡 checkout, previewed; without it the message
    // "报表文件[Report\ViewCard.frf]不存在".
    static bool ReprintViewCard(QWidget* aOwner, const TCheckoutReprintRow& aRow);
    // "鞋吧结账单补打": the checkout's slip through the relay to the shoe-bar printer.
    static bool ReprintShoesCheckout(const TCheckoutReprintRow& aRow);

    // The classic receipt prepared, not shown: the datasets read, the print counted, the
    // variables and memos set. Raises on a failure of the server or the template.
    static std::unique_ptr<TCheckoutReprintJob> Prepare(const TCheckoutReprintRow& aRow,
                                                        bool aViewCard = false);

    // The receipt template of a checkout type in aAppPath: "Report/CheckOut1.frf" for 储值卡,
    // else "Report/CheckOut<type>.frf", else "Report/CheckOut.frf". A type that could name
    // another place (a path separator, "..", "|", a drive colon) never names a file.
    static QString TemplateFile(const QString& aAppPath, const QString& aType);
    static bool IsPlainTypeName(const QString& aType);
    // " 8 9": each distinct value of aField over the lines in order, each after a blank.
    static QString DistinctText(const QStringList& aValues);
    // The payment rows of the row's type text split at "|", with the row's field of each
    // type as money; a type the row has no field of is 0 (and logged).
    static QList<std::pair<QString, Currency>> PaymentRows(const TCheckoutReprintRow& aRow);
};

// The business-flow list's other row actions: the operation snapshots and the invoices.
class TCheckoutRowActions
{
public:
    TCheckoutRowActions() = delete;

    // "青鸾瞭望" (right 273): the snapshot viewer over the list in mode 1 (checkouts) by
    // "F_ID". An on-account row says where its snapshots are and the list's row moves back to
    // the nearest row not on account (or the first) before the viewer opens.
    static bool OpenSnapshots(QWidget* aOwner, TClientDataSet& aList, const TDataSetGrid& aGrid);
    // "查看发票": the invoices of the row's checkout, bill and member.
    static bool OpenInvoices(QWidget* aOwner, const TCheckoutReprintRow& aRow);
};
