#pragma once

// This unit holds TCashPrintBehavior, the classic cashier's receipts.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class TClientDataSet;
class TReport;

// The private copy of a bill a receipt prints from, so that printing never moves the
// cashier's cursors or filters: the checkout row, its lines and technicians, payments,
// member, time cards, tickets, the sums by goods subtype and the look-up lists, under the
// report names the templates use ("frDBDataSet1" the checkout, "frDBDataSetConsume",
// "frDBDataSetConsumeWorker", "frCheckoutPayMent", "frTicket", "frDBDataSetMemberByTime",
// "frDBDataSetClientTicket", "frDBDataSetGoodsType1Sum").
class TCheckoutPrintSet
{
public:
    TCheckoutPrintSet();
    ~TCheckoutPrintSet();
    TCheckoutPrintSet(const TCheckoutPrintSet&) = delete;
    TCheckoutPrintSet& operator=(const TCheckoutPrintSet&) = delete;

    // From the shared bill datasets (user-interface thread): a bill without a checkout row
    // gets the preview row ("新增", type "预览", the lines' totals).
    void CopyFromBill();
    // From the stored checkout on the server; aReceiveIds (quoted, ",") overrides the
    // checkout's own bills. False when the server has no such checkout. Any thread. aStep
    // hears the text of each step before it is taken ("准备账单数据...").
    bool LoadFromServer(const QString& aCheckOutID, const QString& aReceiveIds = QString(),
                        const std::function<void(const QString&)>& aStep = {});

    // The bill-id list of a checkout's F_RECEIVEID (ids between blanks): each in single
    // quotes, joined by ",".
    static QString QuotedReceiveIds(const QString& aReceiveIds);

    // The set's dataset of that name ("cdsCheckOut", "cdsConsume", ...), never null.
    TClientDataSet& DataSet(const QString& aName) const;
    // Binds every dataset under its report name.
    void Bind(TReport& aReport) const;
    // The report name the receipts know a shared dataset by ("frDBDataSet1" for
    // "cdsCheckOut"); empty for a dataset they read by its own name.
    static QString ReportName(const QString& aDataSetName);
    // F_TYPE and F_GATHERING of the payment rows.
    QList<std::pair<QString, QString>> Payments() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// What a bill prints: the checkout receipt, the shoe-bar slip, and through the relay service
// the tea and potion slips and the satisfaction cards of changed technicians. Receipts go
// through TReportOutput (platform/report/ReportOutput.h), which the GUI layer installs.
class TCashPrintBehavior
{
public:
    TCashPrintBehavior() = delete;

    // The program folder whose "Report" holds the templates and whose "System.ini" the
    // printers (the executable's when empty).
    static void SetAppPath(const QString& aAppPath);
    static QString AppPath();

    // The receipt of the shared bill (card view with IsViewCardPrint): template by checkout
    // type, print counting, payment variables and memos; aPrintPages copies, or the preview.
    // Print errors are shown ("打印帐单出错，请检查打印机是否正确:"); the selected printer is
    // put back whatever happened.
    static void PrintCheckOut(bool aIsPreview, const QString& aMemoGathering,
                              const QString& aMemoChange, const QString& aType, int aPrintPages,
                              const QString& SplitReceiveID, bool IsViewCardPrint = false);
    // The same receipt of a stored checkout read from the server, printed (never previewed);
    // false when there is no such checkout or the print failed (logged, nothing shown).
    static bool PrintCheckOutByID(const QString& aCheckOutID, const QString& aMemoGathering,
                                  const QString& aMemoChange, const QString& aType,
                                  int aPrintPages);

    // After a consumption save: tea and potion slips of the lines added or raised since the
    // last save, the "送茶水" reminder, the satisfaction cards of changed technicians.
    static void PrintChargeTea();
    static void PrintChargeConsumeSpice();
    static void PrintSatisfyCard();
    // The shoe-bar slip of a checkout, when [Option] IsShoesPrintCheckout of "System.ini" is
    // on (read once per run).
    static void PrintShoesCheckout(const QString& CheckOutID, const QString& RoomShowID,
                                   const QString& HandbrandShowID);
    // Tests: the next PrintShoesCheckout reads the setting again.
    static void ForgetShoesPrintSetting();

    // "Report/CheckOut1.frf" for a 储值卡 checkout when present, else the template named
    // after the checkout type when present, else "Report/CheckOut.frf".
    static QString TemplateFile(const QString& aAppPath, const QString& aCheckoutType);
    // A variable per payment type with its amount; every checkout type name without a
    // payment "0"; "现金", "储值卡" and "银行卡" "0" unless paid or the id of a checkout type.
    static QList<std::pair<QString, QString>>
    PaymentVariables(const QList<std::pair<QString, QString>>& aPayments,
                     const QStringList& aCheckoutTypeNames,
                     const QStringList& aCheckoutTypeIDs = {});

    // A line the slips print: new since the last save, changed to other goods, or raised
    // (by the difference). Amounts are whole numbers.
    struct TChargedLine
    {
        QString ConsumeID;
        QString GoodsID;
        int Amount = 0;
    };
    static QList<TChargedLine> ChargedLines(TClientDataSet& aConsume);
};
