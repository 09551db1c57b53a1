#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>

class TReport;

// What the recharge records window ("充值管理") asks of the server and decides apart from
// its widgets: the list built from the payment rows (one row per recharge, one money column
// per payment type), the refusals before a stored recharge is opened or its payment type
// changed, and the type change itself. The server decides again: the edit changes sellers
// only and the type change one payment's type only, never in a locked day.
namespace SupplementBrowse {

// "现金", "银行卡", then every other name of the shared checkout types, in their order.
QStringList PaymentTypes();

// The list's fields in the window's order, the present money only when the shop keeps it,
// then one money field per payment type, named by the type.
void BuildSupplementFields(TClientDataSet& aList, const QStringList& aPayTypes, bool aPresentMoney);

// One list row per recharge from its adjacent payment rows: the recharge's fields by name,
// F_ID from F_SUPPLEMENTID, F_MONEY the recharge's total, the mobile masked without the
// right to see it; every payment's money into the field of its type. A type that has no
// column (created while the window is open) adds to none: the total still holds it.
void MergeSupplementPayments(TClientDataSet& aPayments, TClientDataSet& aList, bool aSeeMobile,
                             bool aPresentMoney);

// The rows of a period over the shops (quoted ids joined by ","), from the server.
struct TSupplementRows
{
    OleVariant Payments;
    OleVariant TimeItems;
    OleVariant Tickets;
};
TSupplementRows LoadSupplements(const QString& aStart, const QString& aEnd, const QString& aShops);
// The platform's JSON rows in the shape of a server view: the fields named, in order; keys
// as KivDataSetJson reads them.
struct TPlatformField
{
    QString Name;
    TFieldType Type = ftString;
    int Size = 0;
};
OleVariant PlatformRows(const QJsonArray& aRows, const QList<TPlatformField>& aFields);
// The same from the online platform: its payment rows in the shape the merge reads, its
// time-card rows, and no coupons (the platform keeps none of a recharge).
TSupplementRows LoadSupplementsOnline(const QString& aStart, const QString& aEnd,
                                      const QString& aShops);

// "结帐单已日结,请反日结后再进行操作!" applies: the shop locks its days and the recharge lies
// in a locked one.
bool IsDayLocked(const QString& aShopID, const QString& aSupplementID);

// What the window knows when a stored recharge is to be opened.
struct TEditFacts
{
    QString SupplementType;   // F_SUPPLEMENTTYPE
    bool MayEdit = false;     // "修改(&E)" enabled (right 154)
    bool NoTimeLimit = false; // right 224
    QDateTime RechargedAt;
    QDateTime Now;
    int Days = 0; // InputWorkerDeductDays
};
// The refusal of opening it, in the window's words; empty when it may be opened.
QString EditRefusal(const TEditFacts& aFacts);

// The payment-type dialog's refusal of a choice ("此类型不能修改！", "类型相同！无需修改");
// empty when the choice stands.
QString ChangeTypeRefusal(const QString& aCurrent, const QString& aChosen);
// The recharge record's refusal before the dialog ("不允许修改多种付款方式的充值类型！"); a
// recharge taken back or a reversal (aReversed) keeps its type, as the server keeps it.
QString ChangeTypeRowRefusal(const QString& aCurrent, bool aReversed = false);

// Books the recharge to the new type on the server; on success the journal gets its row
// "修改充值付款方式" with the old and the new type.
// aOnline: through the platform, which keeps the recharge.
bool SaveSupplementType(const QString& aSupplementID, const QString& aOld, const QString& aNew,
                        bool aOnline = false);

// The receipt template of a recharge printed again: "退卡返现.frf" for a refund of card
// cash, else "ViewCardSupplementEdit.frf" on the visual card, else "SupplementEdit.frf".
QString ReceiptTemplate(const QString& aSupplementType, bool aViewCard);
// The rows a receipt printed again is made of, read afresh from the server: the recharge,
// its time-card rows and sellers, its member with his time-card items and the card type.
struct TReceiptRows
{
    OleVariant Supplement, ByTime, Workers, Client, MemberByTime, CardType;
};
TReceiptRows LoadReceiptRows(const QString& aSupplementID);
struct TReceiptDataSets
{
    TClientDataSet Supplement, ByTime, Workers, Client, MemberByTime, CardType;
};
// One receipt of a stored recharge: its rows read from the server and its print counted
// (Load, any thread), then the report made from them (Make, the user-interface thread).
// The recharge records' "充值补打" and the recharge window after a save print the same.
struct TStoredReceipt
{
    TReceiptRows Rows;
    QString Template; // "Report/..." by the recharge's kind and the printer
    int PrintCount = 0;
    bool Found = false;
    bool ViewCard = false;
    static TStoredReceipt Load(const QString& aSupplementID, bool aViewCard);
    // Loads the template and binds the rows (their datasets live in aHold), fills the
    // shop's data and "第N次打印"; raises the report's errors.
    void Make(TReport& aReport, TReceiptDataSets& aHold) const;
};
// With print counting on, logs one more print of the receipt on the server ("SupplentID")
// and answers how often it has been printed; 0 with counting off.
int CountReceiptPrint(const QString& aSupplementID);
// The sellers' rows of a receipt show the worker's number in F_WORKERID (empty when no
// worker has the archive number stored there).
void ShowWorkerNumbers(TClientDataSet& aWorkers);

// The member's notice of a reversal ("反充值" SMS), sent after the reversal is stored.
struct TUnSupplementSMS
{
    QString CardId;
    QString Telephone;
    QString Name;
    QDateTime DateTime;
    Currency Money;        // the spendable amount taken back
    Currency CancostMoney; // the balance after the reversal
    QString Sex;           // "男" after Init
    QString OpenId;
    bool IfWechat = false;
    bool IfSMS = false;

    void Init();
    // The station's template with the figures put in; empty when no SMS goes out.
    QString Text() const;
    // Hands the notice to the recharge road of the steps after the commit, by the reversal's
    // id (the local reversal's id, the platform's key online): the text goes to the SMS
    // outbox once, off the user-interface thread, when the member wants notices and the
    // station sends them; a failure there never undoes the stored reversal.
    void Send(const QString& aReversalID) const;
    // The online reversal's notice, from the member as the platform holds him before the
    // reversal (rows of the member's JSON keys) and the listed recharge's spendable amount.
    static TUnSupplementSMS FromPlatformMember(const QString& aClientID, const QJsonArray& aMember,
                                               Currency aRechargeCanCost);
};

// The list row's refusal of a reversal before anything is loaded, in the window's words:
// a recharge reversed already (or a reversal), a refund of card cash, a top-up of a checkout.
QString ReverseRowRefusal(const QString& aSupplementType, const QString& aPartner);
// "反充时间不允许比当前时间更晚!" for a reversal time after now; empty otherwise.
QString ReverseTimeRefusal(const QDateTime& aAt, const QDateTime& aNow);

// What the window hands the local reversal from the list row and the date panel.
struct TReverseRequest
{
    QString SupplementID;        // F_ID
    QString ClientID;            // F_CLIENTID
    QString CardTypeID;          // F_CARDTYPEID
    QString Name;                // F_NAME
    QString Type;                // F_TYPE
    QString MoneyText;           // F_MONEY as listed
    QString CanCostText;         // F_CANCOSTMONEY as listed
    QString TransmitGroup;       // F_TRANSMITGROUP
    QDateTime RechargedAt;       // F_DATETIME
    QDateTime ReverseAt;         // the time chosen in the date panel
    bool RecordOperator = false; // "记录操作员"
    int PointsSetting = 0;       // DeSupplementIntegralMinus
};

// The outcome of a local reversal: stored (with its notice), or the refusal or failure to
// show (Error: with the error icon), or stopped at the cashier's No.
struct TReverseResult
{
    bool Saved = false;
    QString Message;
    bool Error = false;
    QString ReversalID;
    TUnSupplementSMS Notice;
};

// One Yes/No question of the points settings; true to go on.
using TReverseAsk = std::function<bool(const QString& aQuestion)>;

// The local reversal: loads the recharge and its member, winds back balance, discount,
// points, gift money, open debt, time-card counts and totals, builds the negated partner
// record with its payments and the balance log row, and sends it all as one change set. The
// server recomputes every figure and refuses a set that leaves a balance or count below zero
// (points only where the setting lets them fall). A lost answer is sent once more as it was,
// under the same reversal id, which the server answers "already done".
TReverseResult ReverseSupplement(const TReverseRequest& aRequest, const TReverseAsk& aAsk);

} // namespace SupplementBrowse
