#pragma once

#include "Currency.h"
#include "ExpenseCardRecord.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

class TReport;

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the consumption-card desk windows (quick consumption, hand-tag binding, recharge and
// refund, their records) ask of the server, apart from their widgets. No figure of the
// station moves card money: each operation is one server call, which books, binds, checks
// out or saves from its own rows; these calls only send what was chosen and read back.
namespace ExpenseCardDesk {

// The hand tag of a number in the current shop into aTag; false when there is none.
bool LoadTag(const QString& aShowID, TClientDataSet& aTag);
// The card of a card number into aCard; false when there is none.
bool LoadCard(const QString& aCardID, TClientDataSet& aCard);
// The card's package tickets for the item, by the tag that presents the card.
void LoadTickets(const QString& aTagID, const QString& aGoodsID, TClientDataSet& aTickets);
// The loaded card row shows its spendable balance (F_CANCOSTMONEY) and, for a slave, its
// composed name: a master's money or a member's. aUsedMore is added first to the open
// consumption of a member card that is no slave (what a binding has just billed).
void ShowSpendable(TClientDataSet& aCard, Currency aUsedMore = Currency());

// The line id of a booking, taken once and kept while its answer is lost: the same request
// sent again carries the same id, and the server answers it "already done" instead of
// booking it twice. Any answer (booked or refused) lets the id go.
class TLineIds
{
public:
    QString Take(const QString& aRequestKey);
    void Answered() { m_key.clear(), m_id.clear(); }

private:
    QString m_key;
    QString m_id;
};

// SaveDirectOrderByExpenseCard: one line booked on the card; oMessage the server's answer
// (the bill's number when booked).
bool BookDirect(const QString& aCardID, const ExpenseCardRecord::TConsumptionLine& aLine,
                const ExpenseCardRecord::TUserInfo& aWho, const OleVariant& aTickets,
                QString& oMessage);
// BillingByHandBrandId: binds the free tag to the card and bills the default item on it
// (no line: binds only).
bool BindTag(const QString& aCardID, const QString& aTagID,
             const QList<ExpenseCardRecord::TConsumptionLine>& aLines,
             const ExpenseCardRecord::TUserInfo& aWho, const OleVariant& aTickets,
             QString& oMessage);
// CheckOutByHandBrandId: checks the tag's card bills out and frees it.
bool UnbindTag(const QString& aTagID, const ExpenseCardRecord::TUserInfo& aWho, QString& oMessage);
// ChangeHandBrand.
bool ChangeTag(const QString& aOldTagID, const QString& aNewTagID, QString& oMessage);

// The tags bound to a card, or bound as a tag number is.
OleVariant TagsOfCard(const QString& aCardID);
OleVariant TagsLike(const QString& aShowID);

// A receipt of these windows: its template under "Report" beside the program, the dataset
// it prints over, its variables and copies.
struct TDeskReceipt
{
    QString Template; // "FastConsume.frf"
    QString DataName; // the name the template's bands use
    TClientDataSet* Data = nullptr;
    QMap<QString, QString> Variables;
    int Copies = 1;
    // Further datasets by their template names (a detail's rows linked in the template).
    QList<std::pair<QString, TClientDataSet*>> MoreData;
    // Shown on screen instead of printed.
    bool Preview = false;
    // Memos whose first line the window sets (the template's own text otherwise).
    QMap<QString, QString> Memos;
    // The window's own words for a print that failed; the printer's detail follows them.
    // Empty: the detail alone.
    QString FailureText;
    // The printer by name, as a checkout's receipt goes to the station's checkout printer
    // (empty there: the station's selected printer). Unset: the system's default printer.
    std::optional<QString> Printer;
};
// Prints without a dialog; a missing template or printer is said in a message box (in the
// receipt's FailureText first when it has one). Tests put a recorder in its place.
using TReceiptPrinter = std::function<void(const TDeskReceipt&)>;
// The receipt's variables, datasets and memos into a loaded template.
void BindReceipt(TReport& aReport, const TDeskReceipt& aReceipt);
void SetReceiptPrinter(TReceiptPrinter aPrinter);
void PrintReceipt(const TDeskReceipt& aReceipt);
// What a transfer's receipt says when it cannot be printed.
inline const QString kTransferPrintFailed =
    QStringLiteral("打印消费卡转卡出错，请检查打印机是否正确！");
// The station's printer of checkout receipts ("Printer"/"CheckOut" of its settings).
QString CheckoutPrinter();
// "设计…": the template of the station's "Report" folder in the report designer; a missing
// template, or a station without a designer, is said (aWhat: what the template prints).
void DesignReceipt(QWidget* aOwner, const QString& aTemplate, const QString& aWhat);
// The copies of a copies field: digits only, an empty or zero field one copy.
int CopiesOf(const QString& aText);

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {
// The card number a reader's (or a typed) internal code stands for; empty when none.
QString CardOfInternalCode(const QString& aInternalCode);
// A line of the consumption-card log.
void LogCard(const QString& aCardID, const QString& aUniqueCode, const QString& aContent);
} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {
// The cards that share a unique code.
int CardsOfUniqueCode(const QString& aUniqueCode);
// The master of a slave card; empty for a card that is no slave.
QString MasterOf(const QString& aCardID);
// The card's consumption lines (with their bill's checkout) and their worker lines.
OleVariant CardLines(const QString& aCardID);
OleVariant CardWorkerLines(const QString& aCardID);
// Every consumption bill of the card checked out on the card, in one server call.
bool CheckOutCard(const QString& aCardID, QString& oMessage);
// The binding rows of a master, or of a slave.
OleVariant BindingsOfMaster(const QString& aCardID);
OleVariant BindingOfSlave(const QString& aCardID);
// TExpenseSupplementRule.Save: the record, the card and the payments in one call.
bool SaveSupplement(const OleVariant& aRecord, const OleVariant& aCard, const OleVariant& aPayments,
                    const QString& aCardID, bool aIsMaster, QString& oMessage);
// A new id of a table for the station's shop.
QString NewId(int aTable);
} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {
// A stored recharge or refund record.
OleVariant LoadSupplementRecord(const QString& aRecordID);
} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {
// The payment rows of the recharges ("充值") or refunds ("退款") of a period and shops.
OleVariant SupplementPayments(const QString& aStart, const QString& aEnd, const QString& aType,
                              const QString& aShops);
// A record paid in one type gets another; false when the server refuses.
bool ChangeSupplementType(const QString& aRecordID, const QString& aType, const QString& aPayText);
// The number of prints of a record's receipt, this one counted.
int CountPrint(const QString& aRecordID);
} // namespace ExpenseCardDesk

class QComboBox;

namespace ExpenseCardDesk {
// The coupon types a desk window offers (an empty choice first): those of the list not
// stopped, of every shop or of the station's; each type's id as the item's data.
void FillTicketTypes(QComboBox* aBox, TClientDataSet& aTypes);
// The money of the coupon type of that id; 0 for none.
Currency TicketTypeMoney(const TClientDataSet& aTypes, const QString& aTypeID);
// The coupon text a quick consumption's receipt prints: with package coupons their type's
// name and how many the count uses ("name * n", at most the coupons there are), else the
// chosen type's name (empty for none).
QString ReceiptTicketName(TClientDataSet& aTickets, const TClientDataSet& aTypes,
                          const QString& aChosenName, int aAmount);
// Consumption lines shown as the desk reads them: the item's name, the tag's and the room's
// numbers from the shared lists (the stored value where a list does not hold it).
void ShowLineTexts(TClientDataSet& aLines);
// The refund page's lines and their workers: a worker line that still holds a worker's
// number gets his archive id; each line gets "F_WORKERTEXT", the numbers of its workers
// in the order of their lines, and the worker lines show the worker's number.
void ShowLineWorkers(TClientDataSet& aStoredLines, TClientDataSet& ioWorkers,
                     TClientDataSet& oLines);
// Worker lines show the worker's number for the archive id they hold.
void ShowWorkerNumbers(TClientDataSet& aWorkers);
// A copy of the rows with text fields of those names added (empty, or the source's own).
void CopyWithTexts(TClientDataSet& aSource, const QStringList& aTexts, TClientDataSet& oCopy);
// The card's row for its receipt: its fields and the receipt's own texts ("F_TICKETNAME",
// "F_AFTERMONEY") as fields of one row.
void ReceiptCardRow(TClientDataSet& aCard, const QList<std::pair<QString, QString>>& aTexts,
                    TClientDataSet& oRow);
} // namespace ExpenseCardDesk
