#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
// The recharge record's refusal before the dialog ("不允许修改多种付款方式的充值类型！").
QString ChangeTypeRowRefusal(const QString& aCurrent);

// Books the recharge to the new type on the server; on success the journal gets its row
// "修改充值付款方式" with the old and the new type.
bool SaveSupplementType(const QString& aSupplementID, const QString& aOld, const QString& aNew);

} // namespace SupplementBrowse
