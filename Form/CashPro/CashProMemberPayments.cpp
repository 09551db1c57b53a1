/*
 * Takes payments by member card, either from stored value (type 1) or by times (type 8), and
 * records them as rows of the host's payment list. PayByStoredValue and PayByTimes first look for
 * rows that rule the payment out, then obtain the pay id, open the member dialog or the
 * replacement passed in, and on result 1 pass the filled TOutClientInfo on to AddClientPayment or
 * AddTimePayment, which post the row and save through the host. During the stored-value dialog a
 * provisional row can be added or removed through callbacks; AddClientPayment later turns it into
 * the final one. The methods share the list's current row, so several of them move it.
 */
#include "CashProMemberPayments.h"

#include "AppInfo.h"
#include "BackOfficeRules.h"
#include "DateTime.h"
#include "Exception.h"
#include "InputClientProFrm.h"
#include "Kiv.CashPro.CashBase.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A missing column and a null both read as empty, so row tests work on lists that lack the field.
QString cmpText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

Currency cmpMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Answers -1 and not 0 for a missing or null field, so that such a row matches none of the types
// or flags tested here.
int cmpInt(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

// Skips a column the list does not have. The row must be in append or edit state.
void cmpSet(TClientDataSet& aList, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = aList.FindField(aField))
        f->SetValue(aValue);
}

void cmpSetMoney(TClientDataSet& aList, QStringView aField, Currency aValue)
{
    if (TField* f = aList.FindField(aField))
        f->SetAsCurrency(aValue);
}

// Moves the list to the first row passing aTest; false when none does.
template <typename Test> bool cmpLocate(TClientDataSet& aList, Test&& aTest)
{
    // On success the list stays on the row found, which callers rely on for the Edit or Delete
    // that follows; on failure it has run to its end. A closed list counts as having no match.
    if (!aList.Active())
        return false;
    for (aList.First(); !aList.Eof(); aList.Next())
        if (aTest(aList))
            return true;
    return false;
}

bool cmpHasRow(TClientDataSet& aList, int aType, const QString& aConsumeID)
{
    // Searches through a clone so that the caller's current row does not move.
    TClientDataSet cursor;
    cursor.CloneCursor(&aList, true);
    return cmpLocate(cursor, [&](const TClientDataSet& r) {
        return cmpInt(r, u"F_TYPE") == aType && cmpText(r, u"F_CONSUMEID") == aConsumeID;
    });
}

// The member fields every stored-value and times row carries.
void cmpMemberFields(TClientDataSet& aList, const QString& aPayID, const TOutClientInfo& aInfo)
{
    cmpSet(aList, u"F_CLIENTID", OleVariant(aInfo.ClientID));
    // These type numbers are what the later searches go by: 1 blocks a second stored-value card, 8
    // marks a times row.
    cmpSet(aList, u"F_TYPE", OleVariant(aInfo.IsTime ? 8 : 1));
    // Zero for a times row, since AddTimePayment clears the amount in its copy before calling
    // this.
    cmpSetMoney(aList, u"F_MONEY", aInfo.ClientPayMoney);
    cmpSet(aList, u"F_ISTIME", OleVariant(aInfo.IsTime ? 1 : 0));
    cmpSetMoney(aList, u"F_CLIENTCANCOSTMONEY", aInfo.ClientCanCostMoney);
    cmpSet(aList, u"F_TIMEGOODSID", OleVariant(aInfo.GoodsID));
    cmpSetMoney(aList, u"F_TIMEGOODSCOUNT", aInfo.Count);
    cmpSetMoney(aList, u"F_VALUE", aInfo.ClientGetIntegral);
    aList.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
    cmpSet(aList, u"F_RECEIVEID", OleVariant(QString()));
    cmpSet(aList, u"F_PAYID", OleVariant(aPayID));
    cmpSet(aList, u"F_ISREADCARD", OleVariant(aInfo.IsReadCard ? 1 : 0));
    cmpSet(aList, u"F_OPENID", OleVariant(aInfo.OpenID));
    cmpSet(aList, u"F_SHOPID", OleVariant(gShopID));
}

QString cmpGeneral(Currency aValue)
{
    return aValue.toString();
}

} // namespace

QString TCashProMemberPayments::ClientRemark(const TOutClientInfo& aInfo)
{
    // A card that pays nothing was used for its discount, so the remark names it a discount card
    // and leaves out the amount.
    if (aInfo.ClientPayMoney.isZero())
        return u"折扣卡[%1|%2]"_s.arg(aInfo.ClientID, aInfo.ClientName);
    return u"会员卡[%1|%2]付款%3元"_s.arg(aInfo.ClientID, aInfo.ClientName,
                                        cmpGeneral(aInfo.ClientPayMoney));
}

QString TCashProMemberPayments::TimeRemark(const TOutClientInfo& aInfo)
{
    // An item deducted twice ends in "*2".
    return u"次卡[%1|%2]扣次[%3]*%4"_s.arg(aInfo.ClientID, aInfo.ClientName, aInfo.GoodsName,
                                          cmpGeneral(aInfo.Count));
}

// Enters a provisional row for a card and returns its id, by which RemovePreClientPayment and
// AddClientPayment find the row again through PayID. It has the type of a final row; the name,
// beginning with "预刷", is what tells them apart.
QString TCashProMemberPayments::AddPreClientPayment(const TCashProPaymentHost& aHost,
                                                    const TOutClientInfo& aInfo)
{
    TClientDataSet& list = *aHost.PaymentList;
    const QString payID = aHost.EnsurePayID();
    const QString id = aHost.NewRowID();
    const QString name = aInfo.IsTime ? u"预刷次卡"_s : u"预刷储值卡"_s;
    list.Append();
    cmpSet(list, u"F_ID", OleVariant(id));
    cmpSet(list, u"F_NAME", OleVariant(name));
    cmpSet(list, u"F_CLIENTID", OleVariant(aInfo.ClientID));
    cmpSet(list, u"F_TYPE", OleVariant(aInfo.IsTime ? 8 : 1));
    cmpSetMoney(list, u"F_MONEY", Currency());
    // Stays 0 even for a times card: TimesShortfall counts rows with 1 here, so a provisional row
    // claims no times.
    cmpSet(list, u"F_ISTIME", OleVariant(0));
    cmpSet(list, u"F_SHOPID", OleVariant(gShopID));
    cmpSet(list, u"F_TIMEGOODSID", OleVariant(QString()));
    cmpSetMoney(list, u"F_TIMEGOODSCOUNT", Currency());
    cmpSetMoney(list, u"F_VALUE", Currency());
    list.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
    cmpSet(list, u"F_RECEIVEID", OleVariant(QString()));
    cmpSet(list, u"F_PAYID", OleVariant(payID));
    cmpSet(list, u"F_REMARK", OleVariant(name + u'[' + aInfo.ClientID + u']'));
    cmpSet(list, u"F_ISREADCARD", OleVariant(aInfo.IsReadCard ? 1 : 0));
    cmpSet(list, u"F_OPENID", OleVariant(aInfo.OpenID));
    list.Post();
    aHost.Save();
    return id;
}

void TCashProMemberPayments::RemovePreClientPayment(const TCashProPaymentHost& aHost,
                                                    const TOutClientInfo& aInfo)
{
    TClientDataSet& list = *aHost.PaymentList;
    // An empty PayID means there is no provisional row to take back.
    if (aInfo.PayID.isEmpty())
        return;
    // The search leaves the list on the row that Delete removes. If the row is already gone,
    // nothing is deleted and nothing is saved.
    if (cmpLocate(list, [&](const TClientDataSet& r) { return cmpText(r, u"F_ID") == aInfo.PayID; })) {
        list.Delete();
        aHost.SaveRemoval();
    }
}

// Records the final stored-value payment, reusing the provisional row when PayID still points to
// one, so the same card does not end up with two rows.
bool TCashProMemberPayments::AddClientPayment(const TCashProPaymentHost& aHost,
                                              const TOutClientInfo& aInfo)
{
    TClientDataSet& list = *aHost.PaymentList;
    const QString payID = aHost.EnsurePayID();
    // The emptiness test comes first, so no search is made without an id. A hit leaves the list on
    // the row that Edit opens below.
    const bool provisional =
        !aInfo.PayID.isEmpty() &&
        cmpLocate(list, [&](const TClientDataSet& r) { return cmpText(r, u"F_ID") == aInfo.PayID; });
    QString id = aInfo.PayID;
    if (provisional) {
        list.Edit();
    } else {
        // Also reached when PayID is set but its row has gone; the payment then gets a new id, and
        // the check after saving looks for that one.
        id = aHost.NewRowID();
        list.Append();
        cmpSet(list, u"F_ID", OleVariant(id));
    }
    // Straight to the recorded row: nothing is deducted now, so there is no pending state.
    cmpSet(list, u"F_NAME", OleVariant(u"储值卡"_s));
    // Overwrites the zero amount and the date of a provisional row with the real payment.
    cmpMemberFields(list, payID, aInfo);
    cmpSet(list, u"F_KEYID", OleVariant(aInfo.ClientName));
    cmpSetMoney(list, u"F_CLIENTACTUALREBATE", aInfo.ClientActualRebate);
    cmpSet(list, u"F_REMARK", OleVariant(ClientRemark(aInfo)));
    list.Post();
    const bool saved = aHost.Save();
    // Success needs both the host's yes and the row itself: after the save the list must still
    // hold this id under the final name. A row left under its provisional name does not pass.
    const bool found = cmpLocate(list, [&](const TClientDataSet& r) {
        return cmpText(r, u"F_ID") == id && cmpText(r, u"F_NAME") == u"储值卡";
    });
    if (!saved || !found) {
        MsgBox(u"储值卡付款记录保存失败, 请重新操作"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Returns true once the final row is saved and found again. An earlier payment that had to be
// settled, a card already on the bill, a dialog not accepted or a failed save give false.
bool TCashProMemberPayments::PayByStoredValue(const TCashProPaymentHost& aHost,
                                              const TOpenLookup& aOpen)
{
    TClientDataSet& list = *aHost.PaymentList;
    if (list.Active()) {
        TClientDataSet cursor;
        cursor.CloneCursor(&list, true);
        // Unconfirmed stored-value payments are dealt with before a new one may start; any outcome
        // other than None ends this call. The callback throws when saving fails, so Settle does
        // not carry on as if the row had been stored.
        const auto settled = TUnconfirmedStoredValueLogic::Settle(cursor, [&] {
            if (!aHost.Save())
                throw Exception(u"保存付款记录失败"_s);
        });
        if (settled != TUnconfirmedStoredValueLogic::TOutcome::None)
            return false;
        // Tests the type and not the name, so a provisional stored-value row blocks a second card
        // too.
        if (cmpLocate(cursor, [](const TClientDataSet& r) { return cmpInt(r, u"F_TYPE") == 1; })) {
            MsgBox(u"不能多次录入储值卡"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    Currency due, paid;
    aHost.Sums(due, paid);
    // With 300 due and 100 paid, the code to scan and the dialog are both given 200.
    const Currency rest = due - paid;
    const QString payID = aHost.EnsurePayID();
    const QString qr = TCashBase::GetCheckoutUri(payID, rest);
    TOutClientInfo info;
    // The dialog calls these two while it is open, to enter or take back the provisional row; both
    // work on the same host as the final payment.
    auto remove = [&](const TOutClientInfo& aInfo) { RemovePreClientPayment(aHost, aInfo); };
    auto add = [&](const TOutClientInfo& aInfo) { return AddPreClientPayment(aHost, aInfo); };
    const int result = aOpen ? aOpen(payID, qr, info, remove, add, rest)
                             : ShowInputClientPro(payID, qr, info, remove, add, rest, aHost.Sums);
    // Without acceptance no final row is written.
    if (result != 1)
        return false;
    return AddClientPayment(aHost, info);
}

// Returns the reason the member's times do not cover the request, or an empty text when they do.
// It adds up what the server reports for the item and subtracts what this bill already claims.
// Rows of 5 and 3 make 8; with 6 claimed, 2 are left, so a request for 3 is refused and one for 2
// passes.
QString TCashProMemberPayments::TimesShortfall(const TCashProPaymentHost& aHost,
                                               const TOutClientInfo& aInfo)
{
    TClientDataSet items;
    items.SetData(TClientRuleClient().GetMemberByTimeByID(aInfo.ClientID));
    Currency left;
    // Keeps a member who does not have the item apart from one whose count for it is used up; the
    // two get different messages.
    bool found = false;
    for (items.First(); items.Active() && !items.Eof(); items.Next()) {
        if (cmpText(items, u"F_GOODSID") == aInfo.GoodsID) {
            left += cmpMoney(items, u"F_AMOUNT");
            found = true;
        }
    }
    if (!found)
        return u"会员[%1|%2]没有项目[%3|%4]的次数"_s.arg(aInfo.ClientID, aInfo.ClientName,
                                                    aInfo.GoodsID, aInfo.GoodsName);
    // Counts other lines of this bill claim already.
    TClientDataSet cursor;
    cursor.CloneCursor(aHost.PaymentList, true);
    // Counts final times rows of the same member and item. The F_ISTIME test leaves out
    // provisional rows, which carry 0.
    for (cursor.First(); cursor.Active() && !cursor.Eof(); cursor.Next())
        if (cmpInt(cursor, u"F_TYPE") == 8 && cmpInt(cursor, u"F_ISTIME") == 1 &&
            cmpText(cursor, u"F_CLIENTID") == aInfo.ClientID &&
            cmpText(cursor, u"F_TIMEGOODSID") == aInfo.GoodsID)
            left -= cmpMoney(cursor, u"F_TIMEGOODSCOUNT");
    if (aInfo.Count > left)
        return u"会员[%1|%2]项目[%3]剩余次数%4, 不足%5次"_s.arg(
            aInfo.ClientID, aInfo.ClientName, aInfo.GoodsName, cmpGeneral(left),
            cmpGeneral(aInfo.Count));
    return {};
}

bool TCashProMemberPayments::AddTimePayment(const TCashProPaymentHost& aHost,
                                            const TOutClientInfo& aInfo,
                                            const QString& aConsumeID)
{
    // Checked before a pay id is requested or a row appended, so a refusal leaves the payment list
    // unchanged.
    const QString shortfall = TimesShortfall(aHost, aInfo);
    if (!shortfall.isEmpty()) {
        MsgBox(shortfall, MB::ICONINFORMATION);
        return false;
    }
    TClientDataSet& list = *aHost.PaymentList;
    const QString payID = aHost.EnsurePayID();
    // Works on a copy because the row needs other values than the dialog delivered: IsTime makes
    // cmpMemberFields write type 8, and the amount is zero since times are deducted and not money.
    TOutClientInfo info = aInfo;
    info.IsTime = true;
    info.ClientPayMoney = Currency();
    info.ClientGetIntegral = aInfo.TimePrice; // the times row keeps the count's price
    info.IsReadCard = false;
    list.Append();
    cmpSet(list, u"F_ID", OleVariant(aHost.NewRowID()));
    cmpSet(list, u"F_NAME", OleVariant(u"次卡"_s));
    cmpMemberFields(list, payID, info);
    // Ties the row to the bill line, which is how PayByTimes finds it when the deduction is to be
    // undone.
    cmpSet(list, u"F_CONSUMEID", OleVariant(aConsumeID));
    cmpSet(list, u"F_REMARK", OleVariant(TimeRemark(aInfo)));
    list.Post();
    return aHost.Save();
}

// Works as a switch for one bill line: a line already paid by times has that payment removed
// through aRemove, any other line gets a new times payment for aAmount of its item.
bool TCashProMemberPayments::PayByTimes(const TCashProPaymentHost& aHost,
                                        const QString& aConsumeID, const QString& aGoodsID,
                                        const QString& aGoodsName, Currency aAmount,
                                        bool aLineIsTime, const std::function<bool()>& aRemove,
                                        const TOpenTimeLookup& aOpen)
{
    TClientDataSet& list = *aHost.PaymentList;
    // A row of type 4 on the same line is a ticket, and a line may not use a ticket and times
    // together.
    if (list.Active() && cmpHasRow(list, 4, aConsumeID)) {
        MsgBox(u"该项目已使用券, 请先取消券后再进行抵次操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    if (aLineIsTime) {
        // Searches the list itself and not a clone: aRemove takes no arguments, so the list has to
        // be standing on the row to remove. With no such row or no aRemove the answer is false.
        if (list.Active() && cmpLocate(list, [&](const TClientDataSet& r) {
                return cmpInt(r, u"F_TYPE") == 8 && cmpText(r, u"F_CONSUMEID") == aConsumeID;
            }) && aRemove)
            return aRemove();
        return false;
    }
    const QString payID = aHost.EnsurePayID();
    TOutClientInfo info;
    info.Count = aAmount;
    info.GoodsID = aGoodsID;
    info.GoodsName = aGoodsName;
    // The amount is zero because a times card pays no money.
    const QString qr = TCashBase::GetCheckoutUri(payID, Currency());
    const int result = aOpen ? aOpen(payID, qr, info) : ShowInputClientProTime(payID, qr, info);
    if (result != 1)
        return false;
    // Set again after the dialog, so the count deducted is the line's amount whatever the dialog
    // left in the field.
    info.Count = aAmount;
    return AddTimePayment(aHost, info, aConsumeID);
}

// Chooses the question and button captions for removing a payment row. An empty answer with empty
// captions means there is nothing to ask, as for provisional rows and for types other than 1 and
// 8.
QString TCashProMemberPayments::RemovalQuestion(const TClientDataSet& aRow, QStringList& oCaptions)
{
    // Cleared first so that captions from an earlier call do not remain when no question applies.
    oCaptions.clear();
    const int kind = cmpInt(aRow, u"F_TYPE");
    const QString name = cmpText(aRow, u"F_NAME");
    // Provisional rows share the type, so the name has to rule them out; nothing has been taken
    // from the card for them yet.
    if (kind == 1 && name != u"预刷储值卡") {
        oCaptions = {u"确定"_s, u"取消"_s};
        return u"您确定要归还会员预扣的金额吗?"_s;
    }
    if (kind == 8 && name != u"预刷次卡") {
        oCaptions = {u"是"_s, u"否"_s};
        return u"取消按次项目吗?"_s;
    }
    return {};
}
